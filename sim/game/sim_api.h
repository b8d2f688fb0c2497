// SIM_API marks what the simulated host exports to the runner and the tests: on Windows the host
// is a DLL (SAMPFUNCS.asi, the trace-writing front end with the game inside) and exports only
// what is marked; natively everything is visible.
#pragma once

#if defined(_WIN32) && defined(SAMPFUNCS_HOST_BUILD)
#define SIM_API __declspec(dllexport)
#elif defined(_WIN32)
#define SIM_API __declspec(dllimport)
#else
#define SIM_API __attribute__((visibility("default")))
#endif
