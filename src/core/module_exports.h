// How the module's exports are spelled: undecorated, visible, with the loader's calling
// convention for the entry point. Used by the entry point and the key probe only.
#pragma once

#if defined(_WIN32)
#define PLUGIN_EXPORT __declspec(dllexport)
#define ENTRY_CALL __stdcall
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#define ENTRY_CALL
#endif
