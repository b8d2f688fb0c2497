// quorvel-sim's pictures from the outside: --shots, the scenario's "screen" and "font", the
// faults that exit 2 (the scenario, the arguments) or 1 (the environment) naming their cause,
// pictures written whole and never through a link, and a trace that pictures leave untouched.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "picture/png_file.h"
#include "runner/run.h"
#include "runner/scenario.h"
#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

// A fresh directory of its own for each test, removed afterwards.
class ShotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart, and the test's name does
    // so within one process.
    dir_ = fs::temp_directory_path() /
           ("quorvel-shots-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a run that died before TearDown may have left a directory
    // of this name. Clearing it first keeps old pictures out of the checks that count files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Outcome {
    // Stays -1 unless the command ended with an exit code, so it can't be mistaken for 0, 1 or 2.
    int exit = -1;
    std::string out;
    std::string err;
  };

  // quorvel-sim with the scenario text (none: the demo) and the arguments.
  Outcome runSim(const std::string& scenario, const std::string& arguments) {
    // The command line goes through the shell, and the arguments are pasted in unquoted. That lets
    // a case write '' to pass an empty argument, but a path with a space in it would fall apart
    // into two.
    std::string command = std::string(QUORVEL_SIM_PATH) + " --plugin " + pluginPath();
    if (!scenario.empty()) {
      // The stream is a temporary, closed at the end of this statement, so the whole text is on
      // disk before the simulator starts. Every call within a test overwrites the same file.
      std::ofstream(dir_ / "scenario.json") << scenario;
      command += " " + (dir_ / "scenario.json").string();
    }
    // Both streams land in dir_, so the directory must exist before the call: a test that clears
    // it has to create it again first. They are kept apart because faults are looked for in err
    // and the "picture:" and "gif:" lines in out.
    command += " " + arguments + " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    Outcome outcome;
    // WEXITSTATUS means something only after WIFEXITED holds; a shell ended by a signal has no
    // exit code to report.
    outcome.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = read(dir_ / "out");
    outcome.err = read(dir_ / "err");
    return outcome;
  }

  // A file that can't be opened reads as an empty string rather than failing here, so a missing
  // output shows up in the caller's own checks.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(ShotsTest, FaultsInFontScreenOrPicturesExitNamingThem) {
  struct Case {
    const char* scenario;
    const char* arguments;  // DIR stands for the test's directory
    const char* message;
    // Cases that give no fourth value expect 2, a fault in the scenario or the arguments; those
    // that fail on the environment state 1.
    int exit = 2;
  };
  // A plain open of a FIFO for reading waits until somebody writes to it, and nobody does here.
  // The font's kind therefore has to be found out without such an open, or this case would hang
  // instead of failing.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // One case per line, however long.
  // clang-format off
  const Case cases[] = {
      {R"({"font": "/nonexistent/quorvel.ttf"})", "", "scenario.json: font: cannot open the font file /nonexistent/quorvel.ttf"},
      {R"({"font": ""})", "", "scenario.json: font: expected \"game\", \"default\" or a font file"},
      {R"({"screen": {"width": 0}})", "", "scenario.json: screen.width: expected an integer from 16 to 4096"},
      {R"({"screen": {"height": 100000}})", "", "scenario.json: screen.height: expected an integer from 16"},
      {R"({"screen": {"width": -640}})", "", "scenario.json: screen.width: expected an integer"},
      {R"({"screen": {"width": 640.5}})", "", "scenario.json: screen.width: expected an integer"},
      {R"({"screen": [640, 480]})", "", "scenario.json: screen: expected an object"},
      {R"({"screen": {"depth": 32}})", "", "scenario.json: screen: unknown key \"depth\""},
      {R"({"steps": [{"capture": "../escape"}]})", "", "scenario.json: steps[0].capture: expected a name"},
      {R"({"steps": [{"capture": ""}]})", "", "scenario.json: steps[0].capture: expected a name"},
      {R"({"steps": [{"capture": "a"}, {"capture": "a"}]})", "", "scenario.json: steps[1].capture: the picture \"a\" is already captured by steps[0]"},
      {R"({"steps": []})", "--shots ''", "quorvel-sim: --shots needs a directory"},
      {R"({"font": "/tmp"})", "", "scenario.json: font: the font file /tmp is a directory"},
      {R"({"font": "/dev/zero"})", "", "scenario.json: font: the font file /dev/zero is a device"},
      {R"({"font": "FIFO"})", "", "scenario.json: font: the font file FIFO is a FIFO"},
      {R"({"steps": []})", "--gif ''", "quorvel-sim: --gif needs a file"},
      {R"({"steps": []})", "--shots DIR/scenario.json", "quorvel-sim: --shots: cannot make the directory ", 1},
      {R"({"steps": [{"capture": "dir"}]})", "--shots DIR/shots-with-a-dir", "quorvel-sim: cannot write the picture ", 1},
      {R"({"steps": [{}]})", "--gif DIR/shots-with-a-dir", "quorvel-sim: cannot write the GIF ", 1},
  };
  // clang-format on
  fs::create_directories(dir_ / "shots-with-a-dir" / "dir.png");
  // Replaces the first occurrence only, and returns a text without the name unchanged. The message
  // "the font file FIFO is a FIFO" depends on this: the first word becomes the path, the second
  // stays as it is.
  const auto expand = [&](std::string text, const char* name, const std::string& by) {
    if (const auto at = text.find(name); at != std::string::npos)
      text.replace(at, std::string(name).size(), by);
    return text;
  };
  for (const Case& c : cases) {
    // DIR is expanded in the arguments alone, so the messages of those cases stop just before the
    // path. "--shots DIR/scenario.json" fails because runSim has just written a regular file of
    // that name, where a directory is wanted.
    const std::string arguments = expand(c.arguments, "DIR", dir_.string());
    const std::string scenario = expand(c.scenario, "FIFO", (dir_ / "fifo").string());
    const std::string message = expand(c.message, "FIFO", (dir_ / "fifo").string());
    const Outcome outcome = runSim(scenario, arguments);
    EXPECT_EQ(outcome.exit, c.exit) << c.scenario << " " << arguments;
    // Looks for a fragment anywhere in stderr, so a case may leave off the end of a message, as
    // "expected an integer" does.
    EXPECT_NE(outcome.err.find(message), std::string::npos)
        << c.scenario << "\nstderr: " << outcome.err;
  }
}

// A link to a file is written through, onto that file, which the temporary file lands beside; a
// link that leads nowhere is replaced itself, never followed to make a file where it points.
TEST_F(ShotsTest, APictureThroughALinkReplacesTheFileItLeadsToAndADanglingLinkItself) {
  struct Case {
    const char* what;
    bool targetExists;
  };
  const Case cases[] = {{"a link to a file", true}, {"a link that leads nowhere", false}};
  for (const Case& c : cases) {
    // Each case starts from nothing, as the first one leaves a link and its target behind.
    // Creating shots also brings back dir_ itself, which runSim needs for its own files.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "shots");
    fs::create_directories(dir_ / "elsewhere");
    const fs::path target = dir_ / "elsewhere" / "precious.png";
    if (c.targetExists) std::ofstream(target) << "precious";
    // Creating a symbolic link doesn't require its target to exist, so the same call makes both
    // the working link and the dangling one.
    fs::create_symlink(target, dir_ / "shots" / "shot.png");
    const Outcome outcome =
        runSim(R"({"steps": [{"capture": "shot"}]})", "--shots " + (dir_ / "shots").string());
    ASSERT_EQ(outcome.exit, 0) << c.what << ": " << outcome.err;
    // is_symlink looks at the link itself while exists follows it. With a target, the link must
    // survive and still lead to a file; without one, shot.png must have become a regular file and
    // nothing may have appeared in elsewhere.
    EXPECT_EQ(fs::is_symlink(dir_ / "shots" / "shot.png"), c.targetExists) << c.what;
    EXPECT_EQ(fs::exists(target), c.targetExists) << c.what;
    // Reading goes through a surviving link, and the word "precious" is no PNG, so a successful
    // read also proves that the target's content was replaced. The scenario sets no screen, hence
    // the default width of 1024.
    EXPECT_EQ(sim::readPng((dir_ / "shots" / "shot.png").string()).width(), 1024) << c.what;
  }
}

TEST_F(ShotsTest, AFailedRunLeavesTheTraceFileAsItWasAndNoTemporaryFiles) {
  struct Case {
    const char* what;
    const char* scenario;
  };
  // The two runs fail for different reasons: one can't open its font, the other has a step before
  // and a step after the capture that fails.
  const Case cases[] = {
      {"a font that cannot be opened", R"({"font": "/nonexistent/quorvel.ttf", "steps": [{}]})"},
      {"a picture that cannot be written", R"({"steps": [{}, {"capture": "dir"}, {}]})"},
  };
  // A directory already holds the name of the picture "dir", so no file can take its place.
  fs::create_directories(dir_ / "shots" / "dir.png");
  for (const Case& c : cases) {
    // Written anew for each case, so that the second doesn't depend on what the first left.
    std::ofstream(dir_ / "trace.jsonl") << "the old trace\n";
    const Outcome outcome = runSim(c.scenario, "--shots " + (dir_ / "shots").string() +
                                                   " --trace " + (dir_ / "trace.jsonl").string());
    EXPECT_NE(outcome.exit, 0) << c.what;
    EXPECT_EQ(read(dir_ / "trace.jsonl"), "the old trace\n") << c.what;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
      EXPECT_NE(entry.path().extension(), ".tmp") << c.what << ": " << entry.path();
    }
  }
}

TEST_F(ShotsTest, EveryCapturedStepBecomesAPictureOfTheScreenSize) {
  const Outcome outcome = runSim(R"({
    "font": "default",
    "screen": {"width": 320, "height": 200},
    "steps": [{"capture": "first"}, {"repeat": 3}, {"repeat": 2, "capture": "later"}]
  })",
                                 "--shots " + (dir_ / "pictures").string());
  // The pictures directory wasn't made beforehand, so the simulator has to create it.
  ASSERT_EQ(outcome.exit, 0) << outcome.err;
  for (const char* name : {"first", "later"}) {
    const std::string path = (dir_ / "pictures" / (std::string(name) + ".png")).string();
    const sim::Canvas picture = sim::readPng(path);
    EXPECT_EQ(picture.width(), 320);
    EXPECT_EQ(picture.height(), 200);
    EXPECT_NE(outcome.out.find("picture: " + path + "\n"), std::string::npos) << outcome.out;
  }
  // Exactly two entries: the step repeated twice with a capture yields one picture, the step
  // without a capture none, and no temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "pictures"), fs::directory_iterator()), 2);
}

TEST_F(ShotsTest, WithoutShotsAScenarioWritesNoPictures) {
  const Outcome outcome = runSim(R"({"steps": [{"capture": "x"}]})", "");
  ASSERT_EQ(outcome.exit, 0) << outcome.err;
  EXPECT_EQ(outcome.out.find("picture:"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

TEST_F(ShotsTest, TheDemoWritesItsPicturesIntoTheWorkingDirectory) {
  const fs::path previous = fs::current_path();
  // The simulator inherits this process's working directory, and the demo's output path is
  // relative to it.
  fs::current_path(dir_);
  const Outcome outcome = runSim("", "");
  // Put back before the first assertion, since a failing ASSERT returns at once and would leave
  // later tests in a directory that TearDown removes.
  fs::current_path(previous);
  ASSERT_EQ(outcome.exit, 0) << outcome.err;
  int lines = 0;
  // Counts the lines that announce a picture; searching on from at + 1 finds the next one without
  // meeting the same one again.
  for (std::size_t at = outcome.out.find("picture: quorvel-sim-out/"); at != std::string::npos;
       at = outcome.out.find("picture: quorvel-sim-out/", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 8) << outcome.out;
  EXPECT_TRUE(fs::exists(dir_ / "quorvel-sim-out" / "01-chat-open.png"));
  EXPECT_TRUE(fs::exists(dir_ / "quorvel-sim-out" / "08-typing-a-word.png"));
}

TEST_F(ShotsTest, PicturesLeaveTheTraceByteForByteAsItWas) {
  const sim::Scenario scenario = sim::readScenario(R"({
    "font": "default",
    "samp": {"chatAnchor": 100, "commands": ["help", "pm"], "recalls": ["hello"]},
    "registry": [{"command": "fps", "ownerKind": 2, "owner": "FPSCounter"}],
    "steps": [{"repeat": 130}, {"set": {"inputOpen": true, "inputText": "/"}, "capture": "a"},
              {"set": {"inputText": "he"}, "capture": "b"}]
  })");
  std::string traces[2];
  for (int withShots = 0; withShots < 2; ++withShots) {
    std::ostringstream trace;
    sim::RunOptions options;
    options.pluginPath = pluginPath();
    options.trace = &trace;
    // The only option in which the two runs differ, so a difference between the traces can come
    // only from taking pictures.
    if (withShots == 1) options.shotsDir = dir_.string();
    const sim::RunResult result = sim::runScenario(scenario, options);
    // The scenario captures "a" and "b", which checks that the second run really drew and that the
    // comparison below isn't between two runs without pictures.
    EXPECT_EQ(result.pictures.size(), withShots == 1 ? 2U : 0U);
    traces[withShots] = trace.str();
  }
  EXPECT_EQ(traces[1], traces[0]);
}

TEST(ScenarioFont, DefaultNamesTheDejaVuFile) {
  EXPECT_EQ(sim::readScenario(R"({"font": "default"})").fontFile, sim::defaultFontFile());
  EXPECT_EQ(sim::readScenario(R"({"font": "/x/y.ttf"})").fontFile, "/x/y.ttf");
  EXPECT_EQ(sim::readScenario(R"({})").fontFile, "");
  // A scenario without "screen" gets these defaults; the test of pictures through links relies on
  // the width.
  const sim::Screen screen = sim::readScenario(R"({})").screen;
  EXPECT_EQ(screen.width, 1024);
  EXPECT_EQ(screen.height, 768);
}

TEST_F(ShotsTest, TheGifOfAPanelRunHoldsThePanelsColoursExactly) {
  const std::string gif = (dir_ / "run.gif").string();
  const Outcome outcome = runSim(R"({
    "font": "default",
    "screen": {"width": 400, "height": 300},
    "samp": {"chatAnchor": 60, "commands": ["help", "pm"]},
    "registry": [{"command": "speedo", "ownerKind": 1, "owner": "speedo"}],
    "steps": [{"repeat": 130}, {"set": {"inputOpen": true, "inputText": "/h"}, "repeat": 10},
              {"set": {"cursor": [70, 126]}, "advanceMs": 500}]
  })",
                                 "--gif " + gif);
  ASSERT_EQ(outcome.exit, 0) << outcome.err;
  // The steps play 130 + 10 + 1 = 141 frames but the GIF holds three, so played frames and GIF
  // frames are not one to one.
  EXPECT_NE(outcome.out.find("gif: " + gif + ", 3 frames, "), std::string::npos) << outcome.out;
  int error = 0;
  GifFileType* file = DGifOpenFileName(gif.c_str(), &error);
  ASSERT_NE(file, nullptr);
  // Opening reads only the head of the file; this call decodes the images and fills SavedImages
  // and ImageCount, which the loop needs.
  ASSERT_NE(DGifSlurp(file), GIF_ERROR);
  // The colours the frames show, each frame through its own palette where it has one (the
  // panel's first frame brings colours the first frame's palette lacks).
  std::set<std::uint32_t> shown;
  for (int i = 0; i < file->ImageCount; ++i) {
    const SavedImage& image = file->SavedImages[i];
    const ColorMapObject* map =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : file->SColorMap;
    // RasterBits holds one palette index for each pixel of the image's own rectangle, which a GIF
    // allows to be smaller than the screen, so the bound comes from ImageDesc.
    for (int p = 0; p < image.ImageDesc.Width * image.ImageDesc.Height; ++p) {
      const GifColorType& c = map->Colors[image.RasterBits[p]];
      // Packs the entry as 0xRRGGBB: red A0, green 66 and blue 1D give 0xA0661D, the form of the
      // colours expected below.
      shown.insert(std::uint32_t{c.Red} << 16U | std::uint32_t{c.Green} << 8U | c.Blue);
    }
  }
  EXPECT_EQ(file->ImageCount, 3);
  // Closing frees the images and palettes, so ImageCount is checked before it; the colours in
  // shown are copies and outlive it.
  DGifCloseFile(file, &error);
  // Panel background, accent, dimmed rows; the hover shade over the background.
  for (const std::uint32_t color : {0x141414U, 0xA0661DU, 0x464646U, 0x191919U})
    EXPECT_EQ(shown.count(color), 1U) << std::hex << color;
}

}  // namespace
}  // namespace quorvel::test
