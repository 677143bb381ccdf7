"""Small synthesis toolkit shared by the effect, music and voice generators.

Everything works on float64 numpy arrays at 44.1 kHz in the range -1..1.
Filters run in the frequency domain so no sample loop is needed in Python,
and all noise comes from generators the callers seed, so output is exact.
"""

import wave

import numpy as np

RATE = 44100


def seconds(n_samples):
    return n_samples / RATE


def samples(secs):
    return int(round(secs * RATE))


def timeline(secs):
    """Sample times 0 .. secs (exclusive) in seconds."""
    return np.arange(samples(secs)) / RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def exp_decay(secs, half_life):
    """Exponential fade with the given half-life in seconds."""
    return 0.5 ** (timeline(secs) / half_life)


def attack_release(secs, attack, release):
    """Linear attack, flat body, cosine release: click-free on both ends."""
    n = samples(secs)
    env = np.ones(n)
    a = min(samples(attack), n)
    if a:
        env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    r = min(samples(release), n)
    if r:
        env[n - r:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, r))
    return env


def sweep_phase(f_start, f_end, secs, curve=1.0):
    """Phase of a tone gliding from f_start to f_end (curve > 1 bends early)."""
    t = timeline(secs)
    x = t / max(secs, 1e-9)
    freq = f_start + (f_end - f_start) * (1.0 - (1.0 - x) ** curve)
    return 2.0 * np.pi * np.cumsum(freq) / RATE


def partials(freq, secs, amps, decays=None, detune=0.0, phase_rng=None):
    """Sum of harmonics freq*k with amplitudes amps[k-1].

    decays gives each harmonic its own half-life so upper partials die first,
    the way plucked and struck things sound. detune spreads a second copy by
    that many cents for width.
    """
    t = timeline(secs)
    out = np.zeros_like(t)
    for k, amp in enumerate(amps, start=1):
        f = freq * k
        if f >= RATE * 0.45 or amp == 0.0:
            continue
        ph = phase_rng.uniform(0, 2 * np.pi) if phase_rng is not None else 0.0
        tone = np.sin(2 * np.pi * f * t + ph)
        if detune:
            tone = 0.5 * (tone + np.sin(2 * np.pi * f * 2 ** (detune / 1200.0) * t + ph))
        if decays is not None:
            tone *= 0.5 ** (t / decays[k - 1])
        out += amp * tone
    return out


def noise(rng, secs):
    return rng.uniform(-1.0, 1.0, samples(secs))


def band(x, low=0.0, high=None, slope=2.0):
    """Soft band-pass in the frequency domain (smooth shoulders, no ringing)."""
    n = len(x)
    if n == 0:
        return x
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    gain = np.ones_like(f)
    if low > 0:
        gain *= 1.0 / (1.0 + (low / np.maximum(f, 1e-3)) ** (2 * slope))
    if high is not None:
        gain *= 1.0 / (1.0 + (f / high) ** (2 * slope))
    return np.fft.irfft(spec * gain, n)


def convolve(x, ir):
    """Linear convolution through one FFT; result is len(x) + len(ir) - 1 long."""
    n = len(x) + len(ir) - 1
    size = 1 << (n - 1).bit_length()
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)
    return y[:n]


def room_impulse(rng, secs=1.6, half_life=0.28, brightness=6000.0, predelay=0.012):
    """A smooth diffuse tail: decaying noise, darker as it fades."""
    tail = noise(rng, secs) * exp_decay(secs, half_life)
    early = band(tail, 120.0, brightness)
    late = band(tail, 120.0, brightness * 0.35)
    fade = np.linspace(0.0, 1.0, len(tail)) ** 0.7
    ir = early * (1.0 - fade) + late * fade
    ir = np.concatenate([np.zeros(samples(predelay)), ir])
    return ir / np.sqrt(np.sum(ir**2))


def add_reverb(x, rng, wet=0.18, **room):
    """Dry signal plus a diffuse tail; the result is longer than x by the tail."""
    ir = room_impulse(rng, **room)
    tail = convolve(x, ir)
    out = np.zeros(len(tail))
    out[: len(x)] += x
    return out + wet * tail


def mix_at(dest, src, start_secs, gain=1.0):
    """Add src into dest at a time offset, growing dest when src runs past it."""
    start = samples(start_secs)
    end = start + len(src)
    if end > len(dest):
        dest = np.concatenate([dest, np.zeros(end - len(dest))])
    dest[start:end] += gain * src
    return dest


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    return x * attack_release(seconds(len(x)), fade_in, fade_out)


def trim_silence(x, below_peak_db=50.0, keep=0.01):
    """Cut the inaudible end of a reverb tail, leaving a short fade."""
    threshold = np.max(np.abs(x)) * 10.0 ** (-below_peak_db / 20.0)
    loud = np.nonzero(np.abs(x) > threshold)[0]
    if len(loud) == 0:
        return x[:1]
    end = min(len(x), loud[-1] + samples(keep))
    return fade_edges(x[:end], 0.0, keep)


def normalise(x, peak):
    top = np.max(np.abs(x))
    return x if top == 0 else x * (peak / top)


def soft_clip(x, drive=1.0):
    """Gentle saturation used on mixes so a coincidence of peaks never clips."""
    return np.tanh(x * drive) / np.tanh(drive)


def to_pcm16(x):
    return (np.clip(x, -1.0, 1.0) * 32767.0).round().astype("<i2")


def write_wav(path, x):
    """Mono or stereo (shape (n, 2)) 16-bit PCM WAV at RATE."""
    data = to_pcm16(np.asarray(x))
    channels = 1 if data.ndim == 1 else data.shape[1]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_wav(path):
    """Mono 16-bit WAV back to floats (used for the voice pipeline)."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: expected 16-bit PCM")
        raw = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
        data = raw.astype(np.float64) / 32768.0
        if w.getnchannels() > 1:
            data = data.reshape(-1, w.getnchannels()).mean(axis=1)
        return data, w.getframerate()
