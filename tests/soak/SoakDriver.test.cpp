// The monkey soak's own machinery: events written and read back, runs that repeat exactly,
// replays that notice when the game goes otherwise, delta debugging, and invariants that catch
// the faults they are meant to.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/DecodeQueue.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/soak/GameDriver.h"
#include "tests/soak/Minimise.h"
#include "tests/soak/SoakRun.h"
#include "tests/support/StageHarness.h"
#include "tests/support/TempDir.h"

namespace {

using namespace soak;

// Fields other than the kind keep their defaults, so a test sets only what matters to it.
Event event(EventKind kind) {
  Event e;
  e.kind = kind;
  return e;
}

TEST(SoakEvents, EveryKindReadsBackAsWritten) {
  Event tap = event(EventKind::Tap);
  // Quarter units need both decimals and whole numbers need none; the points in this test cover
  // both, so the trimming of trailing zeros is tried as well.
  tap.a = engine::Vec2(612.25f, 0);
  tap.after = 3;
  Event drag = event(EventKind::Drag);
  drag.a = engine::Vec2(10.5f, 20);
  drag.b = engine::Vec2(1280, 767.75f);
  drag.steps = 6;
  drag.hold = 2;
  drag.variant = 1;
  Event two = event(EventKind::TwoFingers);
  two.a = engine::Vec2(1, 2);
  two.b = engine::Vec2(3, 4);
  two.c = engine::Vec2(5, 6);
  two.d = engine::Vec2(7, 8);
  two.steps = 1;
  two.variant = 1;
  Event hold = event(EventKind::LongPress);
  hold.a = engine::Vec2(640, 384);
  hold.hold = 120;
  Event away = event(EventKind::Background);
  away.hold = 900;
  away.after = 1;
  const Event kEvents[] = {tap,
                           drag,
                           two,
                           hold,
                           away,
                           event(EventKind::Back),
                           event(EventKind::VideoEnd),
                           event(EventKind::DialogCancel),
                           event(EventKind::Wait),
                           event(EventKind::Home),
                           event(EventKind::Baseline),
                           event(EventKind::Compare)};
  for (const Event& e : kEvents) {
    const std::string line = toLine(e);
    SCOPED_TRACE(line);
    // A fingerprint after the # must not disturb the reading of the event.
    const std::optional<Event> back = fromLine(line + " # f=1 h=0 s=VXMainScene");
    ASSERT_TRUE(back.has_value());
    // Compared as text: any field that toLine() writes and fromLine() loses or changes shows up as
    // a different line.
    EXPECT_EQ(toLine(*back), line);
  }
  // Each is refused for its own reason: no kind at all, one number too few, one too many, an
  // unknown kind, and a value that is not a number.
  for (const char* bad : {"", "tap 1", "tap 1 2 3", "jump 1 2", "drag 1 2 3 4 steps=x"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(fromLine(bad).has_value());
  }
}

TEST(SoakRunFile, ARunFileReadsBackAsWritten) {
  testing_support::TempDir dir;
  RunFile run;
  run.seed = 42;
  run.build = "asan";
  // The message holds a colon, a comma and brackets, so reading it back must not split it at the
  // wrong place.
  run.failure = Failure{"stuck", "PlayerTVEnd did not answer: at (1, 2)"};
  run.failedAt = 1;
  Event tap = event(EventKind::Tap);
  tap.a = engine::Vec2(3, 4);
  // The second event has no fingerprint; it must come back as an empty one and not be dropped or
  // take over its neighbour's.
  run.events = {{tap, "f=10 h=00000000000000ab s=VXMainScene"}, {event(EventKind::Back), ""}};
  ASSERT_TRUE(writeRunFile(dir.path() + "x.run", run));
  const std::optional<RunFile> back = readRunFile(dir.path() + "x.run");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->seed, 42u);
  EXPECT_EQ(back->build, "asan");
  ASSERT_TRUE(back->failure.has_value());
  EXPECT_EQ(back->failure->kind, "stuck");
  EXPECT_EQ(back->failure->message, run.failure->message);
  EXPECT_EQ(back->failedAt, 1);
  ASSERT_EQ(back->events.size(), 2u);
  EXPECT_EQ(toLine(back->events[0].event), toLine(tap));
  EXPECT_EQ(back->events[0].fingerprint, run.events[0].fingerprint);
  EXPECT_EQ(back->events[1].fingerprint, "");
}

// A recorded run: every event with the fingerprint after it.
std::vector<RecordedEvent> record(uint64_t seed, long events) {
  // The listener builds the list in two halves: `before` adds the event, `after` fills in the
  // fingerprint of that same last entry. This relies on the two calls alternating.
  std::vector<RecordedEvent> recorded;
  RunListener listener;
  listener.before = [&](long, const Event& e) { recorded.push_back({e, ""}); };
  listener.after = [&](long, const std::string& f) { recorded.back().fingerprint = f; };
  const RunResult result = generateAndPlay(seed, events, listener);
  // A failure is noted but does not stop the helper; the caller still gets the events recorded up
  // to then.
  EXPECT_FALSE(result.failure.has_value())
      << result.failure->kind << ": " << result.failure->message;
  return recorded;
}

TEST(SoakReplay, TheSameSeedPlaysTheSameRunAndAReplayFollowsItFrameForFrame) {
  const std::vector<RecordedEvent> first = record(7, 250);
  const std::vector<RecordedEvent> second = record(7, 250);
  ASSERT_EQ(first.size(), second.size());
  std::set<std::string> screens;
  for (size_t i = 0; i < first.size(); ++i) {
    // The event is compared before the fingerprint, so a difference in what was played is told
    // apart from a difference in how the game answered.
    ASSERT_EQ(toLine(first[i].event), toLine(second[i].event)) << "event " << i;
    ASSERT_EQ(first[i].fingerprint, second[i].fingerprint) << "event " << i;
    // Keeps the text from "s=" on, which names the screen: "f=1 h=0 s=VXMainScene" becomes
    // "s=VXMainScene". The set then counts different screens.
    screens.insert(first[i].fingerprint.substr(first[i].fingerprint.find("s=")));
  }
  EXPECT_GE(screens.size(), 3u) << "the monkey leaves the main menu";

  const RunResult replayed = playRecorded(7, first, true);
  EXPECT_FALSE(replayed.failure.has_value()) << replayed.failure->message;
  EXPECT_EQ(replayed.eventsPlayed, 250);

  // Guards the comparisons above: if fingerprints did not depend on what was played, two equal
  // runs would prove nothing.
  const std::vector<RecordedEvent> other = record(8, 250);
  EXPECT_NE(first.back().fingerprint, other.back().fingerprint);
}

TEST(SoakReplay, AReplayThatGoesOtherwiseSaysWhere) {
  std::vector<RecordedEvent> run = record(3, 200);
  // A tap on the main menu becomes the back key, which asks the host for its close dialog: the
  // game cannot go as recorded from there on.
  size_t changed = run.size();
  // Starts at 1 because the screen an event meets is in the fingerprint of the event before it.
  // `changed` still equal to the size means nothing was found yet, so the loop stops after its
  // first change.
  for (size_t i = 1; i < run.size() && changed == run.size(); ++i) {
    const bool onMenu = run[i - 1].fingerprint.find("s=VXMainScene") != std::string::npos;
    if (onMenu && run[i].event.kind == EventKind::Tap) {
      run[i].event.kind = EventKind::Back;
      changed = i;
    }
  }
  // Without a changed event the replay would be the plain recording, and the test would say
  // nothing.
  ASSERT_LT(changed, run.size());
  const RunResult replayed = playRecorded(3, run, true);
  ASSERT_TRUE(replayed.failure.has_value());
  EXPECT_EQ(replayed.failure->kind, "replay-diverged");
  // The replay has to stop at the altered event itself, not at some later one where the difference
  // has spread.
  EXPECT_EQ(replayed.failedAt, static_cast<long>(changed));
}

TEST(SoakMinimise, CutsAFailingListDownToTheEventsThatMatter) {
  struct Case {
    const char* label;
    size_t size;
    std::vector<size_t> cause;  // the list fails when it holds all of these
  };
  // The causes cover a single entry, entries that end up in different halves, neighbours in a list
  // of odd length, and a list from which nothing can be dropped.
  const Case kCases[] = {
      {"one event", 1000, {613}},
      {"two events far apart", 1000, {3, 977}},
      {"three neighbours", 257, {100, 101, 102}},
      {"the whole list", 5, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    std::vector<size_t> all(c.size);
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    long tests = 0;
    // Stands in for playing the game: a candidate fails if it holds the whole cause. The binary
    // search needs sorted candidates, so minimise() has to keep the order of the list it was
    // given.
    const BatchTest holdsCause = [&](const std::vector<std::vector<size_t>>& candidates) {
      std::vector<bool> out;
      for (const auto& candidate : candidates) {
        ++tests;
        out.push_back(std::all_of(c.cause.begin(), c.cause.end(), [&](size_t needed) {
          return std::binary_search(candidate.begin(), candidate.end(), needed);
        }));
      }
      return out;
    };
    // Exact equality is fair here because a list fails only when it holds every needed entry, so
    // the cause is the one smallest failing list.
    EXPECT_EQ(minimise(all, holdsCause), c.cause);
    // Trying each entry of the 1000 alone would already take 1000 tests, well above this limit.
    EXPECT_LT(tests, 400) << "delta debugging, not one by one";
  }
}

TEST(SoakMemory, LiveObjectsCountEveryEngineObjectUntilItIsFreed) {
  const size_t before = engine::Ref::liveObjects();
  engine::Sprite* sprite = engine::Sprite::create();
  // The sprite comes from create() owned by the autorelease pool; this extra hold keeps it alive
  // through the drain below.
  sprite->retain();
  engine::AutoreleasePool::instance().drain();
  EXPECT_EQ(engine::Ref::liveObjects(), before + 1);
  // Gives up the last hold, so the object is freed at once and the count returns to where it
  // began.
  sprite->release();
  EXPECT_EQ(engine::Ref::liveObjects(), before);
}

TEST(SoakMemory, AReadingCountsThePicturesTheWorkersAreStillDecoding) {
  // A screen decodes what it may show next on the workers; the memory checks read the game at
  // home a few simulated seconds after such a screen went, which under a sanitizer can be well
  // before the workers are done. A reading taken then must not depend on how far they got.
  testing_support::StageHarness stage;
  const std::string picture = stage.writablePath() + "large.png";
  constexpr int kSide = 2048;  // 16 MiB decoded
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < kSide; ++y) {
    // The pitch is in bytes and a pixel takes four, so it is divided by 4 to step over whole rows,
    // including padding if there is any.
    auto* row = static_cast<Uint32*>(surface->pixels) + y * (surface->pitch / 4);
    for (int x = 0; x < kSide; ++x) row[x] = static_cast<Uint32>(x * 2654435761u ^ y * 40503u);
  }
  ASSERT_EQ(IMG_SavePNG(surface, picture.c_str()), 0);
  SDL_FreeSurface(surface);

  // Decodes left over from earlier work must land first, or they would count as growth between the
  // readings.
  engine::DecodeQueue::instance().waitUntilIdle();
  const long before = readMemory().heldKb;
  // Has to live until the last reading: it holds the lease that keeps the decoded picture in
  // memory.
  engine::ImagePrefetch ahead({picture});
  // Taken straight after the request, when the workers may have done none, some or all of the
  // decoding.
  const long during = readMemory().heldKb;
  engine::DecodeQueue::instance().waitUntilIdle();
  const long landed = readMemory().heldKb;
  // 2048 x 2048 pixels of 4 bytes are 16384 KB; asking for more than 12288 leaves room for other
  // memory to shrink meanwhile.
  EXPECT_GT(landed - before, 12 * 1024) << "the decoded picture is held by its lease";
  // A reading that left out the pending picture would fall about 16384 KB short, far outside the
  // 2048 KB allowed.
  EXPECT_NEAR(during, landed, 2 * 1024);
}

// ---- the invariants catch what they are for ----

class SoakInvariantsTest : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so what one test breaks in its game does not
  // reach the next.
  GameDriver game{1};

  // Lets the game run on without input and hands back whatever failure the driver's checks find on
  // the way.
  std::optional<Failure> wait() {
    Event e = event(EventKind::Wait);
    e.after = 2;
    return game.play(e);
  }
};

// The control for the tests below: an untouched game passes, so their failures come from the fault
// they plant.
TEST_F(SoakInvariantsTest, TheGameStartsOnTheMainMenuAndQuietFramesPass) {
  EXPECT_EQ(game.screen(), "VXMainScene");
  EXPECT_FALSE(wait().has_value());
}

TEST_F(SoakInvariantsTest, AScreenThatIsNotTheGamesIsCaught) {
  engine::Scene* stranger = engine::Scene::create();
  // The bare layer gives the failure something to name; the message is searched for it below.
  stranger->addChild(engine::Layer::create());
  engine::Director::instance().replaceScene(stranger);
  const std::optional<Failure> failure = wait();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, "unknown-screen");
  EXPECT_NE(failure->message.find("Layer"), std::string::npos);
}

TEST_F(SoakInvariantsTest, AMissingAssetLineIsCaught) {
  // The sprite is never put on a scene: the attempt to load the picture has to be enough to raise
  // the failure.
  engine::Sprite::create("UnitMenu/image/no-such-picture.png");
  const std::optional<Failure> failure = wait();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, "missing-asset");
  EXPECT_NE(failure->message.find("no-such-picture.png"), std::string::npos);
}

TEST_F(SoakInvariantsTest, AButtonThatDoesNotAnswerIsAScreenStuck) {
  // The callback is empty, so a tap lands on a working button and changes nothing.
  engine::MenuItemImage* silent = engine::MenuItemImage::create(
      "PublicImage/pubback.png", "PublicImage/pubback.png", [](engine::MenuItem*) {});
  engine::Menu* menu = engine::Menu::create({silent});
  menu->setPosition(640, 250);
  // The high order puts the menu above what the main menu already shows, so the taps at its
  // position meet the silent button.
  engine::Director::instance().getRunningScene()->getChildren().front()->addChild(menu, 500);
  wait();
  Event tap = event(EventKind::Tap);
  tap.a = engine::Vec2(640, 250);
  tap.after = 60;
  // A button may be silent for a moment; ten taps over ten seconds are a screen stuck.
  for (int i = 1; i < 10; ++i) ASSERT_FALSE(game.play(tap).has_value()) << "tap " << i;
  // The tenth tap: the nine in the loop had to pass, so the check may fire neither early nor late.
  const std::optional<Failure> failure = game.play(tap);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, "stuck");
}

TEST_F(SoakInvariantsTest, MemoryKeptFromOneComparisonToTheNextIsCaught) {
  ASSERT_FALSE(game.play(event(EventKind::Baseline)).has_value());
  // Shows that a comparison alone keeps nothing, so the failure below can only come from the
  // hoard.
  EXPECT_FALSE(game.play(event(EventKind::Compare)).has_value()) << "nothing happened between";

  // The RefPtrs hold the nodes past any pool drain during the next event, and the vector outlives
  // the comparison, so 5000 more objects are alive when it counts.
  std::vector<engine::RefPtr<engine::Node>> hoard;
  for (int i = 0; i < 5000; ++i) hoard.emplace_back(engine::Node::create());
  const std::optional<Failure> failure = game.play(event(EventKind::Compare));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, "memory-live-objects");
  EXPECT_NE(failure->message.find("live-objects"), std::string::npos);
}

}  // namespace
