#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/EgoPoint.h"

// Every fixed step credits income and every price on screen is compared with the balance, so
// amounts are worked on many times a frame; they must never touch the heap while they do. The
// replaced global allocation functions below count what this test binary allocates, which is
// only looked at while an operation under test runs.
namespace {

// Atomic, since threads that other parts of the binary start allocate too.
std::atomic<bool> counting = false;
std::atomic<int> allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// The heap allocations that `operation` makes.
template <class Operation>
int AllocationsOf(Operation operation) {
  allocations = 0;
  counting = true;
  operation();
  counting = false;
  return allocations;
}

EgoPoint Filled(int groups) {
  std::vector<std::int64_t> values(static_cast<std::size_t>(groups), 987);
  return EgoPoint::FromGroups(values);
}

TEST(EgoPointAllocationTest, ArithmeticAndComparisonsStayOffTheHeap) {
  // The smallest amounts, ordinary ones and the widest there are, where any growable
  // storage would have to grow.
  const EgoPoint amounts[] = {EgoPoint(), Filled(4), Filled(EgoPoint::MAX_GROUPS)};
  volatile float sink = 0;
  volatile bool order = false;
  for (const EgoPoint& a : amounts) {
    for (const EgoPoint& b : amounts) {
      SCOPED_TRACE(testing::PrintToString(a.GetDigit()) + " and " + testing::PrintToString(b.GetDigit()));
      EXPECT_EQ(AllocationsOf([&] {
                  EgoPoint result = a + b;
                  result = a - b;
                  result = a * 1.5f;
                  result = a * 1e30f;
                  result = a / 3.0f;
                  result = a / std::int64_t{7};
                  result = a / std::int64_t{2'500'000'000};
                  result = a.SetFloat(12.5f, 3);
                  result = EgoPoint(0.25f);
                  EgoPoint copy = result;
                  sink = a / b;
                  order = a < b || a <= b || a > b || a >= b || a == b || EgoPoint::IsBigger(a, b, true) ||
                          copy.IsZero();
                }),
                0);
    }
  }
}

}  // namespace
