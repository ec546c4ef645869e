#include "ui/app/splash_form.hpp"

#include <gtest/gtest.h>

#include <QFile>

#include "ui/app/jpeg_image.hpp"
#include "ui/app/resources.hpp"

namespace ladder {
namespace {

TEST(SplashTest, PictureIsTheCarriedJpeg) {
  WellcomeForm splash;
  ASSERT_FALSE(splash.picture().isNull());
  EXPECT_EQ(splash.picture().size(), QSize(365, 292));
  EXPECT_EQ(splash.size(), QSize(365, 292));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  // The title band of the picture is dark blue.
  const QColor band = splash.picture().pixelColor(5, 5);
  EXPECT_LT(band.red(), 60);
  EXPECT_GT(band.blue(), 90);
}

TEST(SplashTest, ClosesItselfOnTheTwentyFirstTick) {
  WellcomeForm splash;
  splash.show();
  for (int i = 0; i < 20; ++i) splash.tick();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.countdown(), 0);
  splash.tick();
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(splash.result(), QDialog::Accepted);
}

TEST(JpegTest, DataThatIsNoJpegGivesANullImage) {
  EXPECT_TRUE(decodeJpeg(QByteArray()).isNull());
  EXPECT_TRUE(decodeJpeg(QByteArray("not a picture at all")).isNull());
  ensureResources();
  QFile file(":/ladder/splash.jpg");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray truncated = file.readAll();
  truncated.truncate(truncated.size() / 3);
  truncated[200] = 0;  // and damaged
  decodeJpeg(truncated);  // decodes what it can or gives up, without ending the program
}

// An error after the picture was made (a second frame header where the end
// marker belongs, found once every row is read) gives a null image, and the
// picture made for it is freed: the leak checker watches this test.
TEST(JpegTest, AnErrorAfterTheRowsWereReadFreesThePicture) {
  ensureResources();
  QFile file(":/ladder/splash.jpg");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray data = file.readAll();
  ASSERT_TRUE(data.endsWith("\xff\xd9"));
  ASSERT_FALSE(decodeJpeg(data).isNull());
  data.chop(2);
  data.append(QByteArray::fromHex("ffc0" "0011" "08" "0010" "0010" "03" "012200" "021101" "031101" "ffd9"));
  EXPECT_TRUE(decodeJpeg(data).isNull());
}

} // namespace
} // namespace ladder
