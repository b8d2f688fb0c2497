// PNG through WIC: a factory, a file stream, the PNG encoder, one 32-bit BGR frame.
#include "d3d/wic_png.h"

#include <windows.h>

#include <wincodec.h>

#include <stdexcept>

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

std::wstring widePath(const std::string& path) {
  const int size = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), size);
  return wide;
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
    Held<IWICStream> stream;
    check(factory.p->CreateStream(&stream.p), path, "the stream");
    check(stream.p->InitializeFromFilename(widePath(path).c_str(), GENERIC_WRITE), path,
          "opening the file");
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
  }
}

}  // namespace sim::d3d
