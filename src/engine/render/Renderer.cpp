/*
 * Screenshots for any backend: ReadPixels supplies the frame, PngEncoder packs it and Files writes
 * it out.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/PngEncoder.h"

bool Renderer::EncodePng(std::string& png) {
  PixelImage frame;
  if (!ReadPixels(frame)) return false;
  if (!PngEncoder::Encode(frame, png)) {
    Log::Error("cannot encode the screenshot");
    return false;
  }
  return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  std::string png, error;
  if (!EncodePng(png)) {
    Log::Warning("screenshot not taken (this renderer has no frame to read): " + path);
    return false;
  }
  // Reached only once encoding has succeeded, so a failed capture leaves an existing file at path
  // alone.
  if (Files::WriteAllText(path, png, &error)) return true;
  Log::Error("screenshot: " + error);
  return false;
}
