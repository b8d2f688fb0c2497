// The plugin's one SAMPFUNCS object.
#include "host/plugin_handles.h"

SAMPFUNCS sampfuncsObject;
