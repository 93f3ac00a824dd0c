#pragma once
// A logged-in client for the match tests: configuration files written beside
// the program, and the match frames as the server sends them.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

#include "match/match.h"
#include "platform/gbk.h"
#include "support/table_fixture.h"

namespace qv::test {

struct MatchFixture : TableFixture {
  Match& match = c().match;

  // Writes the configuration as m.xml (GBK when gbk, else UTF-8) and reads it.
  bool LoadConfig(const QString& xml, bool gbk = false) {
    QFile file(appDir.path() + QStringLiteral("/m.xml"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(gbk ? gbk::Encode(xml) : xml.toUtf8());
    file.close();
    match.MatchFileName = QStringLiteral("m.xml");
    return match.GetAllMatch();
  }

  static void PutLE(QByteArray& f, int offset, uint32_t v, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) f[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }

  // 80: digest text at 16..47, address from 48, then after its closing 0
  // the session, direction, VIP and room base.
  static QByteArray Frame80(const QByteArray& url, const QByteArray& md5, uint8_t session = 0,
                            uint8_t direction = 0, uint8_t vip = 0, uint32_t roombase = 0) {
    QByteArray f = ServerFrame(CMD_MATCH_CONFIG);
    PutBytes(f, 16, md5.left(32));
    PutBytes(f, 48, url.left(207));
    const int p = 48 + static_cast<int>(url.left(207).size());
    if (p + 7 <= 271) {
      f[p] = 0;
      f[p + 1] = static_cast<char>(session);
      f[p + 2] = static_cast<char>(direction);
      f[p + 3] = static_cast<char>(vip);
      PutLE(f, p + 4, roombase);
    }
    return f;
  }

  struct Run82 {
    int32_t id = 0;
    int32_t start = 0;  // below 0: no run
    int32_t duration = 0;
    int16_t prizeRate = 0;
  };
  // 82: the current matches; count is written as given (the frame holds 18).
  static QByteArray Frame82(const std::vector<Run82>& runs, int count = -1) {
    QByteArray f = ServerFrame(CMD_MATCH_LIST);
    f[16] = static_cast<char>(count < 0 ? static_cast<int>(runs.size()) : count);
    for (int k = 0; k < static_cast<int>(runs.size()) && k < 18; ++k) {
      PutLE(f, 17 + 14 * k, static_cast<uint32_t>(runs[k].id));
      PutLE(f, 21 + 14 * k, static_cast<uint32_t>(runs[k].start));
      PutLE(f, 25 + 14 * k, static_cast<uint32_t>(runs[k].duration));
      PutLE(f, 29 + 14 * k, static_cast<uint16_t>(runs[k].prizeRate), 2);
    }
    return f;
  }

  struct Mine74 {
    int32_t id = 0;
    int32_t start = 0;
    uint8_t state = 0;  // 2: running
  };
  // 74: the player's matches; count is written as given (the frame holds 28).
  static QByteArray Frame74(const std::vector<Mine74>& mine, int count = -1) {
    QByteArray f = ServerFrame(CMD_MATCH_MINE);
    f[16] = static_cast<char>(count < 0 ? static_cast<int>(mine.size()) : count);
    for (int k = 0; k < static_cast<int>(mine.size()) && k < 28; ++k) {
      PutLE(f, 17 + 9 * k, static_cast<uint32_t>(mine[k].id));
      PutLE(f, 21 + 9 * k, static_cast<uint32_t>(mine[k].start));
      f[25 + 9 * k] = static_cast<char>(mine[k].state);
    }
    return f;
  }

  // The ids of the frames sent so far.
  std::vector<int> SentIds() const {
    std::vector<int> ids;
    for (const QByteArray& s : socket.sent) ids.push_back(static_cast<uint8_t>(s[3]));
    return ids;
  }
};

}  // namespace qv::test
