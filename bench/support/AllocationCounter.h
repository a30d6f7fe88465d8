#pragma once

// Every heap allocation made through operator new in the benchmark process, counted, so a
// benchmark can report how many happen in the frames it measures.
namespace benchsupport {

long long allocationCount();

}  // namespace benchsupport
