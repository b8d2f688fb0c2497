// The game's memory in quorvel-sim.exe's own image, as the game's executable covers it in the game
// process: from the game's page (0x541000) past its screen size (0xC17044). Only the executable
// can hold those addresses for sure: Wine and Windows lay the first thread's stack and the process
// heaps over low addresses before any DLL runs. sim/CMakeLists.txt links this section at 0x541000
// and the code after it; the host (pages_windows.cpp) finds the pages there. Uninitialised data
// ("b"), so the file holds none of it.
__asm__(
    ".section .gamepg,\"bw\"\n"
    ".balign 4096\n"
    ".space 0xC18000 - 0x541000\n"
    ".text\n");
