#pragma once

#include <vector>

namespace terminus {

// Measures of a mono clip, as a mastering engineer reads them (EBU R128 and ITU-R BS.1770).

// The loudness of the loudest 400 ms (the momentary loudness's maximum), K-weighted, in LUFS. A clip
// shorter than 400 ms is measured as if followed by silence; a silent clip gives -200.
double momentaryMaxLufs(const std::vector<float>& samples, int sampleRate);

// The same after a phone's small speaker, modelled as a second-order high-pass at 300 Hz.
double phoneSpeakerLufs(const std::vector<float>& samples, int sampleRate);

// The highest sample, and the highest peak between samples (4 times oversampled), in dBFS.
double samplePeakDb(const std::vector<float>& samples);
double truePeakDb(const std::vector<float>& samples);

} // namespace terminus
