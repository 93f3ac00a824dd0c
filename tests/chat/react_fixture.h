#pragma once
// A seated table whose program folder holds chat.ini, and the chat frames
// (message 19) the main loop has sent since the last look.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

#include "chat/chat.h"
#include "chat/emoticon_picker.h"
#include "chat/quick_phrases.h"
#include "chat/speak_box.h"
#include "interaction/input_fixture.h"
#include "media/gif/gif_parser.h"
#include "media/gif/uc_ani_gif.h"
#include "media/media.h"
#include "platform/gbk.h"

namespace qv::test {

// Twelve voiced phrases with key 2 missing, and two text phrases.
inline const char* const kChatIni =
    "[Phrase1]\nnum=12\n1=快点吧\n3=又断线了\n4=合作愉快\n5=交个朋友\n6=打得真好\n"
    "7=决战到天亮\n8=专心打牌\n9=手气不错\n10=离开一会儿\n11=下次再玩\n12=承让了\n"
    "[Phrase2]\nnum=2\n1=你好\n2=谢谢\n";

// A private-profile file as the client reads it: GBK with CRLF lines.
inline void WriteGbkIni(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QString crlf = text;
  crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  f.write(gbk::Encode(crlf));
}

// Whether an animation control holds GIF resource id: its frames and colour
// tables are those the resource parses to (the control lets go of the bytes
// once every frame is built).
inline bool Holds(const ucAniGIF& control, int id) {
  const QByteArray bytes = Media::ResourceBytes(id, QStringLiteral("GIF"));
  gif::GifFrames want;
  const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size()));
  if (gif::ParseGIF(span, want) == 0) return false;
  const gif::GifFrames& have = control.Frames();
  return control.FrameCount() == want.Count() && have.palettes == want.palettes &&
         have.width == want.width;
}

struct ReactTable : InputTable {
  Chat& chat = fx.c().chat;

  explicit ReactTable(bool withIni = true) {
    if (withIni) WriteGbkIni(fx.appDir.filePath(QStringLiteral("chat.ini")), kChatIni);
    Start();
    g.TableEnabled = true;
    g.Detail[0].username = QStringLiteral("阿丽");
    fx.clock.Advance(500);
    sentBefore = fx.socket.sent.size();
  }
  // The chat frames sent since the last look.
  std::vector<QByteArray> Chats() {
    std::vector<QByteArray> out;
    for (const QByteArray& b : Sent())
      if (Id(b) == 19) out.push_back(b);
    return out;
  }
  static int Value(const QByteArray& f, int i) { return WordAt(f, 8 + 2 * i); }
  // The chat text of a frame, up to its first zero byte.
  static QString Text(const QByteArray& f) {
    const QByteArray body = f.mid(16);
    return gbk::Decode(body.left(static_cast<int>(body.indexOf('\0'))));
  }
};

}  // namespace qv::test
