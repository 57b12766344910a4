#pragma once

// Every benchmark program links a replacement of the global allocation functions that counts the
// calls, so a benchmark can show that its steady frames allocate nothing.
long long AllocationCount();
