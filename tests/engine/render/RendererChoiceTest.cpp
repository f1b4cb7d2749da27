// Which OpenGL renderer names count as a software rasteriser (the window then draws with SDL's
// software renderer instead).
#include <gtest/gtest.h>

#include "engine/backend/sdl/RendererChoice.hpp"

TEST(RendererChoice, TellsSoftwareRasterisersFromGraphicsHardware) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Apple Software Renderer", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::isSoftwareGlRenderer(c.glRenderer), c.software) << c.glRenderer;
}
