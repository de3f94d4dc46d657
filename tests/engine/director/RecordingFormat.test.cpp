// A recording's text: every entry reads back as written, outside text cannot break a line, and a
// file cut short or changed anywhere is refused with a reason, never read as something else.
#include "engine/director/RecordingFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine::recording;

// Fields not set by the caller keep their defaults, and these must survive the round trip as well.
Entry entry(EntryKind kind) {
  Entry e;
  e.kind = kind;
  return e;
}

// One of each kind, with values a careless writer would lose (a frame time 1/60, a float that
// needs nine digits, text from outside with spaces, a newline and a zero byte).
Recording everyKind() {
  Recording r;
  // The largest 64-bit unsigned number, which a signed reader could not hold.
  r.header.seed = 18446744073709551615ull;
  r.header.build = "dev";
  // The length is given because a plain literal would end at the zero byte: 7 characters, the zero
  // and 8 more make 16.
  r.header.files.push_back({"settings.plist", std::string("<plist>\0</plist>", 16), 16});
  r.header.files.push_back({"imageCache/a b.png", "", 0});
  // A skipped file keeps its name and size but has no bytes.
  r.header.skippedFiles.push_back({"RecommendImg.jpg", "", 5000000});

  Entry launch = entry(EntryKind::Launch);
  launch.width = 1280;
  launch.height = 768;
  Entry clock = entry(EntryKind::Clock);
  clock.clock = 1767225600;
  Entry down = entry(EntryKind::TouchBegan);
  down.id = 3;
  down.x = 612.123456f;
  down.y = -0.5f;
  Entry frame = entry(EntryKind::Frame);
  frame.dt = 1.0 / 60;
  frame.text = "f=1 h=00000000000000ff s=VXMainScene";
  // Same time as the frame before it and no text, so it is written in the short form that the
  // round-trip test looks for.
  Entry sameFrame = entry(EntryKind::Frame);
  sameFrame.dt = 1.0 / 60;
  Entry http = entry(EntryKind::Http);
  // The body is 7 characters of JSON, a zero byte and 0xFF, 9 in all, so its length cannot be
  // found by looking for a terminator.
  http.http = {true, "https://a.example/x?y= z\n",     true, 200, "application/json; charset=utf-8",
               "",   std::string("{\"a\":1}\0\xff", 9)};
  Entry failed = entry(EntryKind::Http);
  // A lone "-" as content type must come back as itself and not be confused with an empty field
  // such as the body here.
  failed.http = {false, "http://127.0.0.1:9/-", false, 0, "-", "Could not connect", ""};
  Entry answer = entry(EntryKind::HostAnswer);
  answer.text = "isAppInstalled";
  answer.answer = true;
  Entry missing = entry(EntryKind::HostMissing);
  missing.classPath = "com/vexmora/english/Brindo/ZorbelGameActivity";
  missing.text = "sendMSG_stopEffect";
  missing.signature = "()V";
  Entry checkpoint = entry(EntryKind::Checkpoint);
  checkpoint.frame = 1800;
  checkpoint.dt = 0.016667;
  checkpoint.random = 0xFEDCBA9876543210ull;
  checkpoint.clock = 1767225630;
  checkpoint.width = 800;
  checkpoint.height = 600;
  Entry size = entry(EntryKind::Size);
  size.width = 640;
  size.height = 400;
  Entry crashed = entry(EntryKind::Crashed);
  crashed.frame = 1801;
  crashed.dt = 1.0 / 3;
  crashed.text = "signal 11 SIGSEGV";

  // The order matters: the touch is at index 2, where the resealing test looks for it, and
  // sameFrame must directly follow frame to repeat its time.
  r.entries = {launch, clock,  down,    frame,      sameFrame, http,
               failed, answer, missing, checkpoint, size};
  for (EntryKind kind : {EntryKind::TouchMoved, EntryKind::TouchEnded, EntryKind::TouchCancelled,
                         EntryKind::Back, EntryKind::Quit, EntryKind::Pause, EntryKind::Resume,
                         EntryKind::VideoEnd, EntryKind::DialogClose, EntryKind::DialogCancel}) {
    r.entries.push_back(entry(kind));
  }
  r.entries.push_back(crashed);
  return r;
}

// Compared field by field, so a failure names the field that was lost.
void expectSame(const Entry& a, const Entry& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.frame, b.frame);
  EXPECT_EQ(a.dt, b.dt);  // exactly: a replay steps by the same bits
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.clock, b.clock);
  EXPECT_EQ(a.random, b.random);
  EXPECT_EQ(a.answer, b.answer);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.classPath, b.classPath);
  EXPECT_EQ(a.signature, b.signature);
  EXPECT_EQ(a.http.post, b.http.post);
  EXPECT_EQ(a.http.url, b.http.url);
  EXPECT_EQ(a.http.succeed, b.http.succeed);
  EXPECT_EQ(a.http.status, b.http.status);
  EXPECT_EQ(a.http.contentType, b.http.contentType);
  EXPECT_EQ(a.http.error, b.http.error);
  EXPECT_EQ(a.http.body, b.http.body);
}

TEST(RecordingFormat, EveryEntryReadsBackExactly) {
  const Recording written = everyKind();
  const std::string text = recordingText(written);
  EXPECT_TRUE(looksLikeRecording(text));
  std::string error;
  const std::optional<Recording> read = parseRecording(text, error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(read->header.seed, written.header.seed);
  ASSERT_EQ(read->header.files.size(), 2u);
  EXPECT_EQ(read->header.files[0].bytes, written.header.files[0].bytes);
  EXPECT_EQ(read->header.files[1].path, "imageCache/a b.png");
  ASSERT_EQ(read->header.skippedFiles.size(), 1u);
  EXPECT_EQ(read->header.skippedFiles[0].size, 5000000u);
  ASSERT_EQ(read->entries.size(), written.entries.size());
  for (size_t i = 0; i < written.entries.size(); ++i) {
    SCOPED_TRACE(i);
    expectSame(read->entries[i], written.entries[i]);
  }
  // A repeated frame time is written once; every line stays one line.
  EXPECT_NE(text.find("\nf\n"), std::string::npos) << text;
  // The URL in everyKind() ends in "z" and a newline, so finding that pair would mean the newline
  // was written raw and split the line.
  EXPECT_EQ(text.find("z\n"), std::string::npos);
}

TEST(RecordingFormat, AMonkeyRunFileIsNoRecording) {
  EXPECT_FALSE(looksLikeRecording("# A monkey run\nseed 1\nbuild dev\nevents 1\ntap 1 2 w=0\n"));
}

TEST(RecordingFormat, ARecordingCutOffAtAnyByteIsRefused) {
  const std::string text = recordingText(everyKind());
  // Runs from the empty text to one byte short of the whole.
  for (size_t length = 0; length < text.size(); ++length) {
    std::string error;
    EXPECT_FALSE(parseRecording(text.substr(0, length), error).has_value()) << length;
    EXPECT_FALSE(error.empty()) << length;
  }
}

TEST(RecordingFormat, ARecordingChangedAnywhereIsRefusedUntilSealed) {
  const std::string text = recordingText(everyKind());
  for (size_t at = 0; at < text.size(); ++at) {
    std::string changed = text;
    // Flipping one bit guarantees a different byte and often leaves a believable line: "1" becomes
    // "5". Such a change must be refused although the line could still be read.
    changed[at] = static_cast<char>(changed[at] ^ 0x04);
    std::string error;
    EXPECT_FALSE(parseRecording(changed, error).has_value()) << at;
  }

  // An edit by hand says so, and names the way to keep it.
  std::string edited = text;
  // The touch's id goes from 3 to 4, a valid line of the same length, so nothing but the seal can
  // object.
  edited.replace(edited.find("d 3 "), 4, "d 4 ");
  std::string error;
  ASSERT_FALSE(parseRecording(edited, error).has_value());
  EXPECT_NE(error.find("edited"), std::string::npos) << error;
  EXPECT_NE(error.find("seal"), std::string::npos) << error;

  // Sealing the edited text anew makes it acceptable, and the new id is what is read.
  const std::optional<Recording> resealed = parseRecording(sealed(edited), error);
  ASSERT_TRUE(resealed.has_value()) << error;
  EXPECT_EQ(resealed->entries[2].id, 4);
}

TEST(RecordingFormat, WhatIsWrongIsSaid) {
  const std::string good = recordingText(everyKind());
  struct Case {
    const char* name;
    std::string text;
    const char* said;
  };
  const Case kCases[] = {
      {"empty", "", "cut off"},
      {"closing line lost", good.substr(0, good.rfind("end ")), "cut off"},
      {"lines added", std::string(good).insert(good.rfind("end "), "back\n"), "added to"},
      {"unknown line", sealed(std::string(good).insert(good.find("events\n") + 7, "jump 1\n")),
       "line 10"},
      {"newer format", sealed("recording 2\nevents\n"), "newer"},
      {"no header", sealed("events\nback\n"), "no \"recording\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(parseRecording(c.text, error).has_value());
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
  }
}

TEST(RecordingFormat, Base64RoundTripsAndRefusesWhatIsNot) {
  // Lengths 0 to 3 cover each kind of ending: "a" needs two padding signs, "ab" one and "abc"
  // none. The last holds bytes that are not text.
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"),
                                   std::string("abc"), std::string("\0\xff\x10", 3)}) {
    EXPECT_EQ(fromBase64(base64(bytes)), bytes);
  }
  // In turn: too short, padding in the middle, too much padding, a line break inside, and padding
  // with no data.
  for (const char* bad : {"a", "ab=c", "a===", "ab\ncd", "===="}) {
    // A refusal is an empty optional, which keeps it apart from the valid empty string above.
    EXPECT_FALSE(fromBase64(bad).has_value()) << bad;
  }
}

}  // namespace
