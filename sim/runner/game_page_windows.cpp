// The game's page in quorvel-sim.exe's own image, as the game's executable covers it in the game
// process. Only the executable can hold that address for sure: Wine and Windows lay the first
// thread's stack and the process heaps over low addresses before any DLL runs. sim/CMakeLists.txt
// links this section at 0x541000; the host (pages_windows.cpp) finds it there.
__attribute__((section(".gamepg"), used, aligned(4096))) unsigned char gamePage[4096];
