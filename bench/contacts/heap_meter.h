#pragma once

#include <cstddef>

namespace yorbi::bench {

// Live heap bytes of the process (as malloc_usable_size counts them: the real block sizes, not
// the sizes asked for), and the highest value since the last resetPeak().
std::size_t heapInUse();
std::size_t heapPeak();
void resetPeak();
// Blocks handed out so far (realloc counts as one more).
std::size_t allocationCount();

} // namespace yorbi::bench
