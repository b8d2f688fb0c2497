// Running a scenario: load the plugin, call its entry point, drive the host frame by frame,
// unload. Used by quorvel-sim and by the scenario tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runner/frame_window.h"
#include "runner/scenario.h"

namespace sim {

// A fault found before the first frame in what the caller asked for (a pictures directory that
// cannot be made, a font file that cannot be opened); what() names it.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Frames run so far and in all; called every kProgressFrames frames.
using ProgressReport = std::function<void(std::uint64_t done, std::uint64_t total)>;
constexpr std::uint64_t kProgressFrames = 1024;

struct RunOptions {
  std::string pluginPath;              // the plugin module to load
  std::ostream* trace = nullptr;       // where the trace goes; none when null
  std::string traceName;               // the trace in errors: "the trace " + traceName
  std::string shotsDir;                // where captured steps become NAME.png; none when empty
  ProgressReport progress;             // none when empty
  FrameWindowMaker openWindow;         // the frames through a real window (--d3d); none when empty
  bool live = false;                   // with a window: after the steps, live until it closes
  std::string gifPath;                 // the run as an animated GIF; none when empty
  bool paints = false;                 // the caller paints frames (the live window): open a font
  std::optional<std::string> iniText;  // the quorvel.ini beside the plugin, these bytes; or none
};

struct RunResult {
  std::int64_t frames = 0;            // frames run after frame 0
  std::vector<std::string> console;   // LogConsole lines, in order
  std::map<std::string, long> calls;  // trace lines per call
  long commandInfosConstructed = 0;   // stCommandInfo elements the host made
  long commandInfosDestroyed = 0;     // and those destroyed
  std::vector<std::string> pictures;  // the picture files written, in order
  std::string gifPath;                // the GIF written, if any
  int gifFrames = 0;                  // and its frames,
  std::uint32_t gifMs = 0;            // the time they take
  std::uintmax_t gifBytes = 0;        // and its size
  std::vector<std::string> notes;     // for the user: a face the game's fonts lack
  std::string window;                 // the frame window's summary line, if any
};

// Throws ScenarioError for a scenario font file that cannot be opened, SetupError as above,
// OutputError (output_file.h) when the trace stream fails or a picture or the GIF cannot be
// written, and std::runtime_error when the plugin cannot be loaded.
RunResult runScenario(const Scenario& scenario, const RunOptions& options);

class RealFont;
class SettingsFile;
class Pictures;

// A run held open between its steps and its end, for a caller that drives more frames itself
// (the live window): the host set up, the trace attached and the plugin loaded. Throws as
// runScenario does.
class Session {
 public:
  Session(const Scenario& scenario, const RunOptions& options);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();  // unloads the plugin if finish() did not

  // Every step of the scenario, its captures and GIF frames included; then, with a frame window
  // and `live`, the window's live run until it closes.
  void playSteps();
  // The steps' frames from where the last call left off, `more` asked after each frame (the
  // web page plays a long scenario a slice at a time); true once every step was played. Its
  // captures and GIF frames as playSteps's; no live run.
  bool playStepsWhile(const std::function<bool()>& more);
  // The font the pictures print the overlay in: the host's real font, else the one below. Null
  // in a build without pictures.
  const RealFont* pictureFont() const;
  // The font of the game around the overlay: the game's chat face with "font": "game", else the
  // scenario's real font, else the default one. Null in a build without pictures.
  const RealFont* sceneFont() const;
  // Unloads the plugin and loads it again, the game's state kept: what the game does to a plugin
  // restarted (the web page, applying changed settings). Its hooks go with it and come back from
  // its entry point. Throws as the constructor does when the plugin cannot be loaded.
  void restartPlugin();
  // Unloads the plugin, writes the GIF and tells what the run did; call once.
  RunResult finish();

 private:
  struct TraceAttachment;
  struct Plugin;
  const Scenario& scenario_;
  std::string pluginPath_;
  std::ostream* trace_;
  std::string traceName_;
  ProgressReport progress_;
  // Declared so that the plugin goes first and the trace last, however the session ends.
  std::unique_ptr<TraceAttachment> attachment_;
  std::unique_ptr<Pictures> pictures_;
  std::unique_ptr<FrameWindow> window_;         // before the plugin: the plugin draws into it
  std::unique_ptr<SettingsFile> settingsFile_;  // before the plugin: it reads the file at start
  std::unique_ptr<Plugin> plugin_;
  std::size_t nextStep_ = 0;   // where playStepsWhile goes on
  std::uint32_t nextRun_ = 0;  // the frames of that step already played
  std::uint64_t framesDone_ = 0;
  void* keyProbe_ = nullptr;  // the plugin's key probe, looked up for a scenario that probes
  bool liveWindow_ = false;
};

// The plugin module beside the running executable.
std::string defaultPluginPath();

}  // namespace sim
