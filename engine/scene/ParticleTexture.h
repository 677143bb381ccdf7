#pragma once
// Finding the picture of a particle effect: a file next to the effect, or the
// picture embedded in it.
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

// Decodes textureImageData: base64, gunzipped when it carries the gzip magic,
// then PNG/JPEG or uncompressed TIFF.
bool decodeEmbeddedPicture(const std::string& base64, Image& out, const std::string& nameForLog);
// The named file (beside `effectFile`, then through the search paths), else
// the embedded picture; null with a log line when neither gives a picture.
Texture* loadParticleTexture(const ParticleConfig& config, const std::string& effectFile);

}  // namespace engine
