#include <gtest/gtest.h>

#include "core/model/model_operations.hpp"
#include "ui/app/main_window.hpp"

namespace ladder {
namespace {

TEST(MainFormTest, StartsWithANewTurkishWork) {
  MainForm window;
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("TEPU® Ladder Editor V1.1"));
  EXPECT_EQ(window.model().languageTurkish, 1);
  EXPECT_EQ(window.model().commPortNumber, 1);
  EXPECT_EQ(window.model().diagramMode, 0);
}

TEST(MainFormTest, CaptionShowsTheProjectBaseName) {
  MainForm window;
  window.model().projectFileName = "/home/user/work/pump.ldr";
  window.UpdateMainFormCaption();
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("TEPU® Ladder Editor V1.1 - pump.ldr"));
}

} // namespace
} // namespace ladder
