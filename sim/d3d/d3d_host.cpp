// The hooked Present, the subclassed window procedure and the host's renderer on the device.
#include "d3d/d3d_host.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "d3d/d3d9_headers.h"
#include "d3d/d3d_draw.h"
#include "game/game.h"
#include "sampfuncs/device_renderer.h"
#include "sampfuncs/trace_host.h"

namespace sim::d3d {
namespace {

constexpr int kPresentMethod = 17;  // IDirect3DDevice9::Present in the device's table

using PresentFunction = HRESULT(STDMETHODCALLTYPE*)(IDirect3DDevice9*, const RECT*, const RECT*,
                                                    HWND, const RGNDATA*);

// Counts the plugin's drawing calls and passes them to the batch. It owns its font; while there is
// none, texts measure 0 and print nothing.
class Renderer : public DeviceRenderer {
 public:
  explicit Renderer(IDirect3DDevice9* device) : batch_(device) {}
  ~Renderer() override { releaseFont(); }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void createFont(const std::string& name, int size, std::uint32_t flags) override {
    releaseFont();
    std::string error;
    font_ = d3d::createFont(batch_.device(), name, size, flags, error);
    if (font_ == nullptr) OutputDebugStringA(error.c_str());
  }
  float lineHeight() override { return font_ != nullptr ? d3d::lineHeight(font_) : 0.0F; }
  float length(const std::string& text, bool colorTagged) override {
    return font_ != nullptr ? textLength(font_, text, colorTagged) : 0.0F;
  }
  void print(const std::string& text, D3DCOLOR color, float x, float y, bool shadow) override {
    // Counted before the font check, so a text without a font still makes the frame one the plugin
    // drew in.
    ++drawn_;
    if (font_ != nullptr) d3d::print(batch_, font_, text, color, x, y, true, shadow);
  }
  void box(int x, int y, int w, int h, D3DCOLOR color) override {
    ++drawn_;
    fill(batch_, x, y, w, h, color);
  }
  void borderedBox(int x, int y, int w, int h, D3DCOLOR fillColor, int border,
                   D3DCOLOR borderColor) override {
    ++drawn_;
    d3d::borderedBox(batch_, x, y, w, h, fillColor, border, borderColor);
  }
  void line(int x1, int y1, int x2, int y2, int width, D3DCOLOR color) override {
    ++drawn_;
    d3d::line(batch_, x1, y1, x2, y2, width, color);
  }

  // Around the plugin's drawing inside Present: its calls go into one sprite batch, drawn at
  // the end. Returns the frame's drawing calls.
  void beginFrame() {
    drawn_ = 0;
    batch_.begin();
  }
  long endFrame() {
    // Submitting the batch here puts its cost inside the drawing time that hookedPresent measures.
    batch_.end();
    return drawn_;
  }

 private:
  void releaseFont() {
    if (font_ != nullptr) font_->Release();
    // Null after the release, so the next createFont or the destructor does not release it twice.
    font_ = nullptr;
  }

  SpriteBatch batch_;
  ID3DXFont* font_ = nullptr;
  long drawn_ = 0;  // drawing calls since beginFrame
};

// What attachHost has done so far. A non-null `table` or `originalProcedure` means that hook is in
// place, and detachHost undoes just those.
struct Attachment {
  HWND window = nullptr;
  WNDPROC originalProcedure = nullptr;
  void** table = nullptr;
  PresentFunction originalPresent = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::vector<PresentTime> times;
};
// One global, because the two hooks are plain callbacks that get no pointer of ours.
Attachment attached;

double millisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  // Ticks to milliseconds: at 10,000,000 ticks a second, 25,000 ticks are 25,000 * 1000 /
  // 10,000,000 = 2.5 ms.
  return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

// The game's Present with the plugin's drawing inside, as the loader hooks it; each frame the
// plugin drew in is timed.
HRESULT STDMETHODCALLTYPE hookedPresent(IDirect3DDevice9* device, const RECT* source,
                                        const RECT* dest, HWND windowOverride,
                                        const RGNDATA* dirty) {
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  long drawn = 0;
  // The plugin draws inside a scene of its own. Without a callback, or when BeginScene fails, the
  // frame is still presented, but `drawn` stays 0 and it is not timed.
  if (game().present != nullptr && SUCCEEDED(device->BeginScene())) {
    attached.renderer->beginFrame();
    game().present(source, dest, windowOverride, dirty);
    drawn = attached.renderer->endFrame();
    device->EndScene();
  }
  // Taken before the real Present, so `drawing` is a part of `present`, which starts at the same
  // tick.
  const double drawing = millisecondsSince(start);
  const HRESULT result = attached.originalPresent(device, source, dest, windowOverride, dirty);
  if (drawn > 0) attached.times.push_back({millisecondsSince(start), drawing, drawn});
  return result;
}

// Every message of the game window goes to the plugin's handler first.
LRESULT CALLBACK hostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (game().wndProc != nullptr)
    game().wndProc(window, message, wParam, static_cast<std::intptr_t>(lParam));
  // The handler's result is not used: the message goes on to the window's own procedure whatever
  // the plugin did with it.
  return CallWindowProcA(attached.originalProcedure, window, message, wParam, lParam);
}

// The table may lie in a read-only page, so the page is made writable for the one store and then
// gets its former protection back. Returns false, with the slot unchanged, when the page cannot be
// opened.
bool writeTableSlot(void** slot, void* value) {
  DWORD previous = 0;
  if (VirtualProtect(slot, sizeof *slot, PAGE_EXECUTE_READWRITE, &previous) == 0) return false;
  *slot = value;
  VirtualProtect(slot, sizeof *slot, previous, &previous);
  FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
  return true;
}

}  // namespace

bool attachHost(void* window, void* device, std::string& error) {
  // Without this, a second attach would save hookedPresent as the original, and it would then call
  // itself without end.
  detachHost();
  auto* const hwnd = static_cast<HWND>(window);
  auto* const d3dDevice = static_cast<IDirect3DDevice9*>(device);
  // A COM object starts with the pointer to its method table.
  void** table = *reinterpret_cast<void***>(d3dDevice);
  attached.originalPresent = reinterpret_cast<PresentFunction>(table[kPresentMethod]);
  if (!writeTableSlot(&table[kPresentMethod], reinterpret_cast<void*>(&hookedPresent))) {
    error = "cannot write the device's method table";
    return false;
  }
  // Set only once the slot is written, so that detachHost does not restore a slot that was not
  // changed.
  attached.table = table;
  attached.window = hwnd;
  attached.originalProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hostWindowProcedure)));
  if (attached.originalProcedure == nullptr) {
    error = "cannot subclass the game window";
    detachHost();
    return false;
  }
  // hookedPresent uses the renderer whenever the plugin has a callback, so it must exist before
  // the first Present.
  attached.renderer = std::make_unique<Renderer>(d3dDevice);
  traceHost().device = attached.renderer.get();
  return true;
}

// A copy, which outlives detachHost.
std::vector<PresentTime> presentTimes() {
  return attached.times;
}

// Works on a full, partial or empty attachment. The renderer goes first, while the device its font
// belongs to must still be alive; the final reset also drops the collected times.
void detachHost() {
  if (traceHost().device == attached.renderer.get()) traceHost().device = nullptr;
  attached.renderer.reset();
  if (attached.originalProcedure != nullptr) {
    SetWindowLongPtrA(attached.window, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(attached.originalProcedure));
  }
  if (attached.table != nullptr)
    writeTableSlot(&attached.table[kPresentMethod],
                   reinterpret_cast<void*>(attached.originalPresent));
  attached = Attachment{};
}

}  // namespace sim::d3d
