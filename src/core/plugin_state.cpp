// The plugin's one state record, and the names by which the rooms below core reach their parts.
#include "core/plugin_state.h"

PluginState pluginState;

PluginHandles& pluginHandles = pluginState.handles;
Settings& settings = pluginState.settings;
SettingsLines& pendingSettingsLines = pluginState.settingsLines;
CommandCatalog& commandCatalog = pluginState.catalog;
KeyStateTable& keyStateTable = pluginState.keys;

void resetPluginState() {
  pluginState = PluginState{};
}
