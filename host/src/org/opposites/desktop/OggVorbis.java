package org.opposites.desktop;

import com.jcraft.jogg.Packet;
import com.jcraft.jogg.Page;
import com.jcraft.jogg.StreamState;
import com.jcraft.jogg.SyncState;
import com.jcraft.jorbis.Block;
import com.jcraft.jorbis.Comment;
import com.jcraft.jorbis.DspState;
import com.jcraft.jorbis.Info;
import java.io.IOException;
import java.io.InputStream;

/**
 * Decodes an Ogg Vorbis stream (the first logical stream of the file) into 16-bit signed
 * little-endian PCM, interleaved, with JOrbis. The host plays its own sound with it, so the
 * desktop host needs nothing of the engine's mixer.
 */
final class OggVorbis {
  /** Where the decoded sound goes; answering false from either call stops the decoding. */
  interface Sink {
    boolean begin(int sampleRate, int channels);

    boolean write(byte[] pcm, int length);
  }

  private static final int READ_BYTES = 4096;

  private OggVorbis() {}

  /**
   * Decodes {@code in} into {@code sink}. Answers true when the stream ran to its end (or the sink
   * stopped it); false when it is no Ogg Vorbis stream or breaks off before its sound begins.
   */
  static boolean decode(InputStream in, Sink sink) throws IOException {
    SyncState sync = new SyncState();
    StreamState stream = new StreamState();
    Page page = new Page();
    Packet packet = new Packet();
    Info info = new Info();
    Comment comment = new Comment();
    sync.init();
    info.init();
    comment.init();

    // The three header packets: identification, comment, set-up.
    int headers = 0;
    boolean streamStarted = false;
    while (headers < 3) {
      int pageState = sync.pageout(page);
      if (pageState == 0) {
        if (!read(in, sync)) return false;
        continue;
      }
      if (pageState < 0) {
        if (headers == 0) return false;  // no Ogg page where the file should begin
        continue;
      }
      if (!streamStarted) {
        stream.init(page.serialno());
        streamStarted = true;
      }
      if (stream.pagein(page) < 0) return false;
      while (headers < 3) {
        int packetState = stream.packetout(packet);
        if (packetState == 0) break;
        if (packetState < 0 || info.synthesis_headerin(comment, packet) < 0) return false;
        ++headers;
      }
    }
    if (info.channels < 1 || info.rate < 1) return false;
    if (!sink.begin(info.rate, info.channels)) return true;

    DspState dsp = new DspState();
    dsp.synthesis_init(info);
    Block block = new Block(dsp);
    float[][][] pcmOut = new float[1][][];
    int[] offsets = new int[info.channels];
    byte[] out = new byte[READ_BYTES * 2 * info.channels];
    boolean ended = false;
    while (true) {
      int packetState;
      while ((packetState = stream.packetout(packet)) != 0) {
        if (packetState < 0) continue;  // a gap in the data: go on with the next packet
        if (block.synthesis(packet) == 0) dsp.synthesis_blockin(block);
        int samples;
        while ((samples = dsp.synthesis_pcmout(pcmOut, offsets)) > 0) {
          int count = Math.min(samples, READ_BYTES);
          int length = interleave(pcmOut[0], offsets, info.channels, count, out);
          dsp.synthesis_read(count);
          if (!sink.write(out, length)) return true;
        }
      }
      if (ended) break;
      int pageState = sync.pageout(page);
      if (pageState == 0) {
        if (!read(in, sync)) break;  // the file ends without an end-of-stream page
        continue;
      }
      if (pageState < 0 || stream.pagein(page) < 0) continue;
      if (page.eos() != 0) ended = true;
    }
    block.clear();
    dsp.clear();
    stream.clear();
    info.clear();
    sync.clear();
    return true;
  }

  private static boolean read(InputStream in, SyncState sync) throws IOException {
    int at = sync.buffer(READ_BYTES);
    int n = in.read(sync.data, at, READ_BYTES);
    if (n <= 0) return false;
    sync.wrote(n);
    return true;
  }

  private static int interleave(float[][] pcm, int[] offsets, int channels, int count, byte[] out) {
    int at = 0;
    for (int i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        int value = Math.round(pcm[c][offsets[c] + i] * 32767f);
        value = Math.max(-32768, Math.min(32767, value));
        out[at++] = (byte) value;
        out[at++] = (byte) (value >> 8);
      }
    }
    return at;
  }
}
