// The load paths of the animated GIF control and its pipeline: clear, parse,
// build the frame strip (at once, or frame 1 now and the rest 20 ms later).
#include <cmath>

#include "media/gif/async_reader.h"
#include "media/gif/frame_strip.h"
#include "media/gif/gif_draw.h"
#include "media/gif/gif_lzw.h"
#include "media/gif/gif_parser.h"
#include "media/gif/uc_ani_gif.h"
#include "platform/clock.h"
#include "platform/regular_file.h"

namespace qv {

namespace {
const QString kRemoteProperty = QStringLiteral("remoteGIF");
}

std::span<const uint8_t> ucAniGIF::Bytes() const {
  return {reinterpret_cast<const uint8_t*>(gifBytes_.constData()),
          static_cast<std::size_t>(gifBytes_.size())};
}

bool ucAniGIF::LoadAnimatedGIF_Array(const QByteArray* bytes) {
  try {
    // No array means nothing to load, not the bytes still held.
    gifBytes_ = bytes ? *bytes : QByteArray();
    return AfterLoad(ProcessGIF());
  } catch (const std::exception&) {
    return false;
  }
}

namespace {
// A GIF file read whole; larger files load nothing.
constexpr qint64 kMaxGifFileBytes = 64 << 20;
}  // namespace

bool ucAniGIF::LoadAnimatedGIF_File(const QString& fileName) {
  try {
    gifBytes_.clear();
    FileBytes file = ReadRegularFile(fileName, kMaxGifFileBytes);
    if (file.status == FileBytes::kRead) gifBytes_ = std::move(file.bytes);
    return AfterLoad(ProcessGIF());
  } catch (const std::exception&) {
    return false;
  }
}

bool ucAniGIF::AfterLoad(int32_t built) {
  if (built == 0) return false;
  if (stretch_ == 1 || stretch_ == 3 || stretch_ == 4) ApplyResizeRule(stretch_);
  return true;
}

void ucAniGIF::LoadAnimatedGIF_Remote(const QString& RemotePath) {
  if (RemotePath.isEmpty()) return;
  if (!reader_) {
    ownReader_ = std::make_unique<NetworkAsyncReader>();
    reader_ = ownReader_.get();
  }
  AsyncReader::Handlers handlers{[this](bool error) { OnRemoteProgress(error); },
                                 [this](const QByteArray& bytes) { OnRemoteComplete(bytes); }};
  remotePending_ = reader_->AsyncRead(RemotePath, kRemoteProperty, std::move(handlers));
  if (!remotePending_ && onRemoteLoadFailure) onRemoteLoadFailure();
}

void ucAniGIF::OnRemoteProgress(bool error) {
  if (!error) return;
  remotePending_ = false;
  if (reader_) reader_->CancelAsyncRead(kRemoteProperty);
  if (onRemoteLoadFailure) onRemoteLoadFailure();
}

void ucAniGIF::OnRemoteComplete(const QByteArray& bytes) {
  remotePending_ = false;
  const QByteArray signature = bytes.left(6).toLower();
  if (bytes.size() < 15 || (signature != "gif89a" && signature != "gif87a")) {
    if (onRemoteLoadFailure) onRemoteLoadFailure();
    return;
  }
  const auto u16 = [&](int i) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) |
                                 (static_cast<uint8_t>(bytes[i + 1]) << 8));
  };
  const auto w = static_cast<float>(std::trunc(u16(6) * unitsPerPixel_));
  const auto h = static_cast<float>(std::trunc(u16(8) * unitsPerPixel_));
  bool cancel = false;
  if (onRemoteLoadComplete) onRemoteLoadComplete(w, h, cancel);
  if (cancel) return;
  gifBytes_ = bytes;
  AfterLoad(ProcessGIF());
}

int32_t ucAniGIF::ProcessGIF() {
  ClearGIF();
  gifWidth_ = gifHeight_ = loops_ = 0;
  scaleX_ = scaleY_ = 0;
  int32_t answer = 0;
  try {
    if (!gifBytes_.isEmpty()) {
      frameCount_ = gif::ParseGIF(Bytes(), frames_);
      gifWidth_ = frames_.width;
      gifHeight_ = frames_.height;
      loops_ = frames_.loops;
      answer = frameCount_;
      if (answer != 0) {
        // Frame 1 goes on screen at once: a single frame gets no timer that
        // would paint it, and every later frame is composed on top of it.
        if (!BuildFrames(true))
          answer = 0;
        else if (!designTime_)
          refresh();
      }
    }
  } catch (const std::exception&) {
    answer = 0;
  }
  if (answer == 0) {
    gifBytes_.clear();
    ClearGIF();
  }
  return answer;
}

void ucAniGIF::ClearGIF() {
  StartStopAnimation(0);
  frames_.Clear();
  action_ = 0;
  currentFrame_ = 0;
  passes_ = 0;  // a new animation counts its own passes
  buildPending_ = false;
  // The frame that the flag speaks of is gone.
  mirror_ &= kMirrorMask;
}

bool ucAniGIF::BuildFrames(bool firstPass) {
  try {
    if (!firstPass) {
      gif::BuildFrameRange(frames_, Bytes(), 2, frames_.Count(), *decoder_);
      FinishBuild();
      return true;
    }
    const bool frame1Only = designTime_ || frames_.Count() == 1;
    if (!gif::CreateStrip(frames_, gif::PlanStrip(frames_, frame1Only))) return false;
    gif::BuildFrameRange(frames_, Bytes(), 1, 1, *decoder_);
    currentFrame_ = 1;
    int32_t w = width(), h = height();
    gif::CalcStretch(stretch_, gifWidth_, gifHeight_, w, h, scaleX_, scaleY_);
    if (frame1Only) {
      FinishBuild();
      return true;
    }
    if (delayMode_ != 0) {
      // Frame 1 is on screen now; the rest follow when the timer fires.
      gif::MirrorFrames(frames_, mirror_, 1, 1, false);
      mirror_ |= kFrame1Mirrored;
      buildPending_ = true;
      if (StartStopAnimation(2)) return true;
      buildPending_ = false;
    }
    BuildFrames(false);  // its failure leaves frame 1 on screen
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void ucAniGIF::FinishBuild() {
  frames_.spans.clear();
  frames_.spans.shrink_to_fit();
  int32_t first = 1;
  if (mirror_ & kFrame1Mirrored) {
    mirror_ &= ~kFrame1Mirrored;
    first = 2;
  }
  gif::MirrorFrames(frames_, mirror_, first, designTime_ ? 1 : frames_.Count(), false);
  if (designTime_) return;
  gifBytes_ = QByteArray();  // every frame is in the strip now
  if (delayMode_ != 2 && delayMode_ != 3) StartStopAnimation(1);
}

}  // namespace qv
