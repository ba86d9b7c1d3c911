/*
 * Asks a cache of two layouts for the same text under different settings and compares the returned
 * handles, since identity is what tells a hit from a fresh layout.
 */
#include "engine/text/TextLayoutCache.h"

#include <gtest/gtest.h>

#include "engine/text/TtfSession.h"

namespace engine {
namespace {

TEST(TextLayoutCacheTest, SameTextAndSettingsShareOneLayout) {
  TtfSession session;
  FontSet set;
  set.Add(FontEntry{"Latin", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0, {}});
  FontLibrary fonts(set);
  TextLayouter layouter(fonts);
  TextLayoutCache cache(layouter, 2);
  TextSettings settings;
  settings.font = "Latin";

  const auto first = cache.Get("Hello", settings);
  EXPECT_EQ(cache.Get("Hello", settings), first);
  TextSettings narrower = settings;
  narrower.width = 10.0f;
  const auto wrapped = cache.Get("Hello", narrower);
  EXPECT_NE(wrapped, first);
  EXPECT_GT(wrapped->lines.size(), first->lines.size());
  EXPECT_NE(cache.Get("Hellp", settings), first);

  // Capacity two: the wide "Hello" was used least recently, so "Hellp" pushed it out.
  EXPECT_EQ(cache.Size(), 2u);
  // The narrow layout must be asked for before the wide one: the wide one is laid out anew and
  // takes a slot from the least recently used entry.
  EXPECT_EQ(cache.Get("Hello", narrower), wrapped);
  const auto again = cache.Get("Hello", settings);
  EXPECT_NE(again, first);
  // The evicted layout is still read here, so a handle must keep its layout alive.
  EXPECT_EQ(again->width, first->width);
}

}  // namespace
}  // namespace engine
