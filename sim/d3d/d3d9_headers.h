// Direct3D 9 and D3DX9's headers, readable beside the host interface's: both name a colour type
// D3DCOLOR (the host's a std::uint32_t, Direct3D's a DWORD), so Direct3D's is renamed while its
// headers are read. sim/d3d includes Direct3D through this header only.
#pragma once

#define D3DCOLOR D3DCOLOR_DIRECT3D
#include <d3d9.h>
#include <d3dx9core.h>
#undef D3DCOLOR
