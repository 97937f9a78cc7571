/*
 * Gives each backend kind a short lower-case name, which the audio system prints in its log.
 */
#include "engine/audio/AudioConfig.h"

namespace vt {

const char* toString(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Null: return "null";
        case AudioBackendKind::OpenAL: return "openal";
        case AudioBackendKind::WaveFile: return "wave";
    }
    return "?";
}

}  // namespace vt
