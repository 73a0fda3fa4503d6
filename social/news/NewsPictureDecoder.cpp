/*
 * Recognises PNG and JPEG by their first bytes and decodes them with libpng and libjpeg into
 * 32-bit pixels, bottom row first. Decode checks the sides against the limit before it allocates
 * pixels; PNG does this in one pass, while JPEG reads the header once for the size and then starts
 * again to decode. Both libraries' failures come back as false or an empty result, and each exit
 * path releases the library's state.
 */
#include "social/news/NewsPictureDecoder.h"

#include <png.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <new>

namespace {

constexpr uint8_t kNewsPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Enough for a progressive 4096 x 4096 picture; a stream that asks for more fails.
constexpr long kNewsJpegMemoryLimit = 256L * 1024 * 1024;

bool NewsSideFits(png_uint_32 width, png_uint_32 height, int maximumSide) {
  return width >= 1 && height >= 1 && width <= static_cast<png_uint_32>(maximumSide) &&
         height <= static_cast<png_uint_32>(maximumSide);
}

bool NewsPngSize(const uint8_t* data, std::size_t size, int& width, int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  // The header holds unsigned 32-bit sides; clamping keeps a huge value positive as an int, so a
  // later limit check still sees it as too large.
  width = static_cast<int>(image.width > 0x7fffffffu ? 0x7fffffffu : image.width);
  height = static_cast<int>(image.height > 0x7fffffffu ? 0x7fffffffu : image.height);
  png_image_free(&image);
  return true;
}

bool NewsPngDecode(const uint8_t* data, std::size_t size, int maximumSide, NewsPicture& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  if (!NewsSideFits(image.width, image.height, maximumSide)) {
    png_image_free(&image);
    return false;
  }
  // The format must be set before the stride is computed, since PNG_IMAGE_ROW_STRIDE depends on
  // it: with four channels a picture 100 pixels wide has a stride of 400, passed on as -400.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  try {
    // The limit check above bounds this allocation: at 4096 x 4096 it is 16,777,216 pixels of four
    // bytes, 64 MiB.
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), platform::Color32{});
  } catch (const std::bad_alloc&) {
    png_image_free(&image);
    return false;
  }
  // A negative stride stores the bottom row first, the textures' order.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: jump back out. No
// object with a destructor lives between the jump's setting and the jump itself.
struct NewsJpegErrors {
  // Must stay the first member: libjpeg hands back only a pointer to the manager, and
  // NewsJpegErrorExit casts it to the whole struct to reach the jump buffer.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void NewsJpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<NewsJpegErrors*>(info->err)->jump, 1);
}

// Warnings and traces are dropped, so damaged data that libjpeg can carry on from still yields a
// picture; only fatal errors reach the jump.
void NewsJpegQuiet(j_common_ptr, int) {}
void NewsJpegQuietOutput(j_common_ptr) {}

// `out` is made by the caller, so a jump never skips its destructor.
bool NewsJpegRead(const uint8_t* data, std::size_t size, int maximumSide, bool decode, NewsPicture& out) {
  jpeg_decompress_struct info;
  NewsJpegErrors errors;
  // The error manager and the jump target are in place before jpeg_create_decompress, because that
  // call can already report a fatal error.
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = NewsJpegErrorExit;
  errors.manager.emit_message = NewsJpegQuiet;
  errors.manager.output_message = NewsJpegQuietOutput;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // The memory manager exists only once the decompressor is created, so the limit cannot be set
  // earlier.
  info.mem->max_memory_to_use = kNewsJpegMemoryLimit;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  out.width = static_cast<int>(info.image_width);
  out.height = static_cast<int>(info.image_height);
  // The header-only call ends before the side check, so it reports any size and its maximumSide is
  // not used.
  if (!decode) {
    jpeg_destroy_decompress(&info);
    return true;
  }
  if (!NewsSideFits(info.image_width, info.image_height, maximumSide)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // This libjpeg-turbo colour space writes four bytes per pixel with an opaque alpha, matching
  // Color32. A source colour space it cannot convert, such as CMYK, ends in the error jump and so
  // in false.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  if (info.output_width != info.image_width || info.output_height != info.image_height || info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const std::size_t width = info.output_width, height = info.output_height;
  // The caller sizes the buffer from an earlier header read. The rows below are written through
  // raw pointers, so a buffer of any other size is refused here.
  if (out.pixels.size() != width * height) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    // Top row first in the stream, bottom row first in the texture.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() + (height - 1 - info.output_scanline) * width);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) {
      jpeg_destroy_decompress(&info);
      return false;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

NewsPictureFormat NewsPictureDecoder::Sniff(const uint8_t* data, std::size_t size) {
  if (!data) return NewsPictureFormat::Unknown;
  if (size >= sizeof kNewsPngMagic && std::memcmp(data, kNewsPngMagic, sizeof kNewsPngMagic) == 0)
    return NewsPictureFormat::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return NewsPictureFormat::Jpeg;
  return NewsPictureFormat::Unknown;
}

// On false, width and height keep the caller's values: both formats write them only after the
// header was read.
bool NewsPictureDecoder::TryReadSize(const uint8_t* data, std::size_t size, int& width, int& height) {
  switch (Sniff(data, size)) {
    case NewsPictureFormat::Png: return NewsPngSize(data, size, width, height);
    case NewsPictureFormat::Jpeg: {
      NewsPicture header;
      if (!NewsJpegRead(data, size, 0, false, header)) return false;
      width = header.width;
      height = header.height;
      return true;
    }
    case NewsPictureFormat::Unknown: break;
  }
  return false;
}

std::optional<NewsPicture> NewsPictureDecoder::Decode(const uint8_t* data, std::size_t size, int maximumSide) {
  NewsPicture picture;
  switch (Sniff(data, size)) {
    case NewsPictureFormat::Png:
      if (!NewsPngDecode(data, size, maximumSide, picture)) return std::nullopt;
      return picture;
    case NewsPictureFormat::Jpeg: {
      int width = 0, height = 0;
      if (!TryReadSize(data, size, width, height)) return std::nullopt;
      if (!NewsSideFits(static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), maximumSide))
        return std::nullopt;
      try {
        // The buffer is allocated here rather than in NewsJpegRead, where an error jump could pass
        // over an allocation in progress.
        picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), platform::Color32{});
      } catch (const std::bad_alloc&) {
        return std::nullopt;
      }
      if (!NewsJpegRead(data, size, maximumSide, true, picture)) return std::nullopt;
      return picture;
    }
    case NewsPictureFormat::Unknown: break;
  }
  return std::nullopt;
}
