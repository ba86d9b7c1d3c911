#include "core/CallbackList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CallbackList, CallbacksMayChangeTheListWhileItIsInvoked) {
  Tovenik::CallbackList<const std::string&> list;
  std::vector<std::string> calls;
  int second = 0;
  int self = 0;
  list.Add([&](const std::string& what) {
    calls.push_back("first " + what);
    list.Remove(second);
    list.Add([&](const std::string& w) { calls.push_back("added " + w); });
  });
  second = list.Add([&](const std::string& what) { calls.push_back("second " + what); });
  self = list.Add([&](const std::string& what) {
    list.Remove(self);
    calls.push_back("once " + what);
  });

  list.Invoke("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"first a", "once a"}));
  calls.clear();
  list.Invoke("b");
  EXPECT_EQ(calls, (std::vector<std::string>{"first b", "added b"}));
}

}  // namespace
