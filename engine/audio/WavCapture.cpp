#include "engine/audio/WavCapture.h"

namespace engine {

bool WavCapture::Start(std::shared_ptr<Mixer> mixer, const std::string& path, WavWriter::Format format) {
    Stop();
    if (!mixer) return false;
    auto writer = std::make_shared<WavWriter>();
    if (!writer->Open(path, Mixer::kChannels, Mixer::kSampleRate, format)) return false;
    // The sink runs on the rendering thread; it keeps the writer alive
    // through a block that is still being written when Stop detaches it.
    mixer->SetCaptureSink([writer](const float* s, int frames) { writer->Write(s, frames); });
    mixer_ = std::move(mixer);
    writer_ = std::move(writer);
    return true;
}

bool WavCapture::Stop() {
    if (!mixer_) return true;
    mixer_->SetCaptureSink({});
    mixer_.reset();
    bool ok = writer_->Close();
    writer_.reset();
    return ok;
}

}  // namespace engine
