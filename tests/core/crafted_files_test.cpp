// Crafted project files: checksum-valid files whose blocks hold values no
// editor writes. They load unchanged, and everything a consumer reads from
// them through the model's checked helpers stays in bounds (the sanitizers
// of the test build would report any stray access).

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "exercise_project.hpp"
#include "project_image_tools.hpp"

namespace ladder {
namespace {

using namespace crafting;

constexpr ScrambleSeed kSeed = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

std::vector<uint8_t> craft(const std::function<void(std::vector<uint8_t>& plain)>& fill) {
  ProgramModel m;
  Initialize_All(m);
  auto image = encodeProject(m, kSeed);
  auto plain = plainData(image);
  fill(plain);
  putInt32(plain, 20, 11);
  putInt32(plain, 24, 1);
  seal(image, plain);
  return image;
}

void fillInts(std::vector<uint8_t>& plain, std::size_t from, std::size_t to, int32_t value) {
  for (std::size_t offset = from; offset + 4 <= to; offset += 4) putInt32(plain, offset, value);
}

TEST(CraftedFilesTest, ExtremeValuesLoadUnchangedAndStayInBounds) {
  const struct {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> fill;
  } cases[] = {
      {"every byte 0xFF (-1 and length 255 everywhere)",
       [](auto& p) { std::fill(p.begin(), p.end(), 0xFF); }},
      {"every byte 0x7F", [](auto& p) { std::fill(p.begin(), p.end(), 0x7F); }},
      {"every byte 0x80", [](auto& p) { std::fill(p.begin(), p.end(), 0x80); }},
      {"diagram at INT32_MIN", [](auto& p) { fillInts(p, 28, 11080, INT32_MIN); }},
      {"diagram at INT32_MAX", [](auto& p) { fillInts(p, 28, 11080, INT32_MAX); }},
      {"kinds and numbers just out of range",
       [](auto& p) {
         for (int i = 0; i < 600; ++i) {
           putInt32(p, 40 + 12 * i, 7 + i % 3);           // kind 7..9
           putInt32(p, 40 + 12 * i + 4, i % 2 ? 13 : 36);  // number past every resource and NumberChars
         }
         for (int i = 0; i < 120; ++i) {
           putInt32(p, 9640 + 12 * i, i % 7);  // coil kinds 0..6, 1 and 2 are not coils
           putInt32(p, 9640 + 12 * i + 4, 33);
           putInt32(p, 9640 + 12 * i + 8, 6);
         }
       }},
      {"records out of range",
       [](auto& p) { fillInts(p, 15760, 25712, 1 << 30); }},
      {"random bytes", [](auto& p) {
         std::mt19937 random(12345);
         for (auto& b : p) b = static_cast<uint8_t>(random());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = craft(c.fill);
    ProgramModel model;
    Initialize_All(model);
    ASSERT_TRUE(decodeProject(image, model).ok());
    // Loaded unchanged: the plain bytes come back out of a new save.
    auto resaved = plainData(encodeProject(model, kSeed));
    EXPECT_EQ(resaved, plainData(image));
    EXPECT_TRUE(exerciseProjectImage(image));
  }
}

TEST(CraftedFilesTest, RefusedImagesLeaveTheModelAlone) {
  std::mt19937 random(777);
  for (int i = 0; i < 50; ++i) {
    std::vector<uint8_t> junk(i % 2 ? kProjectFileSize : static_cast<std::size_t>(random() % 30000));
    for (auto& b : junk) b = static_cast<uint8_t>(random());
    EXPECT_TRUE(exerciseProjectImage(junk)) << i;
  }
}

} // namespace
} // namespace ladder
