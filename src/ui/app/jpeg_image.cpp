#include "ui/app/jpeg_image.hpp"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace ladder {
namespace {

// libjpeg ends the process on an error unless told otherwise: jump back out.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }
void onMessage(j_common_ptr) {}

// The part of the decoding that libjpeg may leave by a jump. Nothing here
// owns memory that a jump would skip: the picture lives in the caller's
// frame, which the jump does not leave.
bool decodeInto(jpeg_decompress_struct& info, ErrorManager& errors, const QByteArray& data, QImage& picture) {
  if (setjmp(errors.escape)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  picture = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& data) {
  if (data.isEmpty()) return {};
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onError;
  errors.base.output_message = onMessage;
  QImage picture;
  const bool decoded = decodeInto(info, errors, data, picture);
  jpeg_destroy_decompress(&info);
  return decoded ? picture : QImage();
}

} // namespace ladder
