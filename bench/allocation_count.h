// Heap allocations made in this process through the global operator new, counted by the
// benchmark binary's own replacement of it. Read around a frame to count the frame's.
#pragma once

namespace bench {

long allocationCount();

}  // namespace bench
