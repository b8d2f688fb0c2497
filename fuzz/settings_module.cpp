// A module that only stands in for the plugin's own: the settings fuzzer loads a copy of it from
// a folder of its own, so that the plugin looks for quorvel.ini there.
extern "C" int quorvelFuzzSettingsModule() {
  return 0;
}
