#pragma once
// Counts every heap allocation the process makes through operator new while counting is on
// (the program that links AllocationCounter.cpp replaces the global operators).
class AllocationCounter {
 public:
  static void SetCounting(bool on);
  /// Allocations counted so far.
  static long Count();
};
