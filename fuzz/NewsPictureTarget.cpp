// A news picture as it comes from the web: the first bytes as its address, the rest as its body.
// An accepted address is https on port 443 with no user information and no loopback host; a
// decoded picture is never over the side limit and fills exactly its pixels.
#include <string>

#include "fuzz/FuzzTargets.h"
#include "platform/http/HttpUrl.h"
#include "social/news/GameNewsPresentation.h"
#include "social/news/NewsPictureDecoder.h"

namespace fuzz {

int NewsPicture(const uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::size_t urlLength = input.Byte();
  const std::span<const uint8_t> urlBytes = input.Take(urlLength * 9);
  const std::string url(urlBytes.begin(), urlBytes.end());
  platform::HttpUrl checked;
  if (GameNewsPresentation::TryGetHttpsUrl(url, checked)) {
    Require(checked.scheme == "https" && checked.port == 443, "only https on port 443");
    Require(!checked.hasUserInfo && !checked.IsLoopback(), "no user information, no loopback host");
    Require(GameNewsPresentation::IsHttpsUrl(checked.absolute), "the written-back form passes again");
  }
  const std::span<const uint8_t> body = input.Rest();
  int width = 0, height = 0;
  const bool sized = NewsPictureDecoder::TryReadSize(body.data(), body.size(), width, height);
  // A small side limit keeps each run quick; the limit is checked the same way at any value.
  constexpr int kSide = 512;
  std::optional<::NewsPicture> picture = NewsPictureDecoder::Decode(body.data(), body.size(), kSide);
  if (picture) {
    Require(sized && picture->width == width && picture->height == height, "the header told the decoded size");
    Require(picture->width >= 1 && picture->height >= 1 && picture->width <= kSide && picture->height <= kSide,
            "never over the side limit");
    Require(picture->pixels.size() == static_cast<std::size_t>(picture->width) * picture->height,
            "exactly the picture's pixels");
  }
  return 0;
}

}  // namespace fuzz
