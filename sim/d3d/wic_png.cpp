// PNG through WIC: a factory, a stream in memory, the PNG encoder, one 32-bit BGR frame; the
// encoded bytes then go out whole or not at all, as every picture does.
#include "d3d/wic_png.h"

#include <windows.h>

#include <wincodec.h>

#include <cstdio>
#include <stdexcept>

#include "runner/output_file.h"

namespace sim::d3d {
namespace {

// Releases a COM interface when it goes out of scope.
template <typename T>
struct Held {
  T* p = nullptr;
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (p != nullptr) p->Release();
  }
};

void check(HRESULT result, const std::string& path, const char* step) {
  if (FAILED(result)) {
    char code[16];
    wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error("cannot write the picture " + path + ": " + step + " failed (0x" +
                             code + ")");
  }
}

// The encoded bytes of a stream made by CreateStreamOnHGlobal, into the picture's file.
void writeStream(IStream* memory, const std::string& path) {
  STATSTG stat{};
  check(memory->Stat(&stat, STATFLAG_NONAME), path, "the stream's size");
  HGLOBAL global = nullptr;
  check(GetHGlobalFromStream(memory, &global), path, "the stream's memory");
  const auto size = static_cast<std::size_t>(stat.cbSize.QuadPart);
  const void* bytes = GlobalLock(global);
  if (bytes == nullptr) check(E_OUTOFMEMORY, path, "the stream's memory");
  struct Unlock {
    HGLOBAL global;
    ~Unlock() { GlobalUnlock(global); }
  } unlock{global};
  OutputFile out(path, "the picture");
  if (std::fwrite(bytes, 1, size, out.file()) != size) throw out.writeError();
  out.commit();
}

}  // namespace

void writePngWic(const std::string& path, int width, int height,
                 const std::vector<std::uint32_t>& pixels) {
  // COM for this thread; a second initialisation is harmless and is balanced as well.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  struct ComScope {
    bool owned;
    ~ComScope() {
      if (owned) CoUninitialize();
    }
  } scope{SUCCEEDED(com)};
  {
    Held<IWICImagingFactory> factory;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(&factory.p)),
          path, "the imaging factory");
    Held<IStream> stream;
    check(CreateStreamOnHGlobal(nullptr, TRUE, &stream.p), path, "the stream");
    Held<IWICBitmapEncoder> encoder;
    check(factory.p->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder.p), path,
          "the PNG encoder");
    check(encoder.p->Initialize(stream.p, WICBitmapEncoderNoCache), path, "the encoder");
    Held<IWICBitmapFrameEncode> frame;
    check(encoder.p->CreateNewFrame(&frame.p, nullptr), path, "the frame");
    check(frame.p->Initialize(nullptr), path, "the frame");
    check(frame.p->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)), path, "the size");
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    check(frame.p->SetPixelFormat(&format), path, "the pixel format");
    if (!IsEqualGUID(format, GUID_WICPixelFormat32bppBGR))
      throw std::runtime_error("cannot write the picture " + path + ": no 32-bit BGR format");
    const UINT stride = static_cast<UINT>(width) * 4;
    check(
        frame.p->WritePixels(static_cast<UINT>(height), stride, stride * static_cast<UINT>(height),
                             const_cast<BYTE*>(reinterpret_cast<const BYTE*>(pixels.data()))),
        path, "the pixels");
    check(frame.p->Commit(), path, "the frame's commit");
    check(encoder.p->Commit(), path, "the file's commit");
    writeStream(stream.p, path);
  }
}

}  // namespace sim::d3d
