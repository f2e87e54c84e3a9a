#pragma once
// The sized faces text drawing uses, opened once and kept for the life of
// the program (or until their file's registration ends). Text is drawn on
// the main thread only; the cache is not shared with other threads.
#include <string>

#include "platform/font_description.h"
#include "platform/font_face.h"

struct FT_LibraryRec_;

namespace platform {

// The process's font engine, started on first use.
FT_LibraryRec_* FreeTypeLibrary();

// The face that draws the font: its file found by FindFontFile, sized to
// its height, bold and italic synthesised when the file lacks them. Faces
// are kept per file, pixels per em and synthesised style, so heights that
// come to the same size share one. The reference stays valid until
// ForgetFontFaces drops its file.
FontFace& FaceFor(const TFont& font);

// Closes every face opened from the file.
void ForgetFontFaces(const std::string& path);

}  // namespace platform
