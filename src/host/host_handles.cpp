// The plugin's one SAMPFUNCS object and its handles.
#include "host/host_handles.h"

namespace {
SAMPFUNCS sampfuncsObject;  // lives in the module's static storage, so unloading frees nothing
}  // namespace

HostHandles hostHandles{&sampfuncsObject, nullptr, nullptr};
