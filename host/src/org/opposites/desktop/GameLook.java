package org.opposites.desktop;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontFormatException;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.Shape;
import java.awt.font.FontRenderContext;
import java.awt.font.TextAttribute;
import java.awt.font.TextLayout;
import java.awt.geom.AffineTransform;
import java.awt.geom.RoundRectangle2D;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.text.AttributedString;
import java.util.Optional;
import javax.imageio.ImageIO;

/**
 * The game's look for the host's own windows: the palette the art is drawn from, its two fonts
 * (Latin and Simplified Chinese) and its pictures, so that what the desktop host shows reads as
 * part of the game rather than of the window system.
 */
final class GameLook {
  static final Color OUTLINE = new Color(52, 38, 58);
  static final Color WHITE = Color.WHITE;
  static final Color CREAM = new Color(255, 248, 225);
  static final Color ORANGE = new Color(250, 146, 40);
  static final Color YELLOW = new Color(255, 214, 58);
  static final Color GREEN = new Color(76, 180, 72);
  static final Color NAVY = new Color(40, 64, 140);
  static final Color WOOD = new Color(200, 140, 80);
  static final Color WOOD_DARK = new Color(150, 98, 52);
  static final Color NIGHT_TOP = new Color(60, 40, 110);
  static final Color NIGHT_BOTTOM = new Color(120, 70, 150);

  private static final String LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  private static final String CJK_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  private static final String CJK_FAMILY_SC = "Noto Sans CJK SC";

  private final Path resources;
  private final PrintStream log;
  private final Font latin;
  private final Font chinese;

  GameLook(Path resources, PrintStream log) {
    this.resources = resources;
    this.log = log;
    this.latin = loadFont(LATIN_FONT, null).orElse(new Font(Font.SANS_SERIF, Font.BOLD, 1));
    this.chinese = loadFont(CJK_FONT, CJK_FAMILY_SC).orElse(new Font(Font.SANS_SERIF, Font.BOLD, 1));
  }

  /** The resource root the library reads: OPPOSITES_RESOURCES, else Resources/ here. */
  static GameLook forThisRun(PrintStream log) {
    String root = System.getenv("OPPOSITES_RESOURCES");
    return new GameLook(Path.of(root != null && !root.isEmpty() ? root : "Resources"), log);
  }

  /** The resource root the library reads. */
  Path resources() {
    return resources;
  }

  /** A picture of the game's resources; empty, with a log line, when it cannot be read. */
  Optional<BufferedImage> picture(String relativePath) {
    Path file = resources.resolve(relativePath);
    try {
      BufferedImage image = Files.isRegularFile(file) ? ImageIO.read(file.toFile()) : null;
      if (image != null) return Optional.of(image);
      log.println("host: cannot read " + file + "; drawing without it");
    } catch (IOException e) {
      log.println("host: cannot read " + file + " (" + e.getMessage() + "); drawing without it");
    }
    return Optional.empty();
  }

  /** {@code family} picks one face of a font collection. */
  private Optional<Font> loadFont(String path, String family) {
    File file = new File(path);
    if (!file.isFile()) {
      log.println("host: font " + path + " is missing; using the system's sans-serif");
      return Optional.empty();
    }
    try {
      for (Font font : Font.createFonts(file)) {
        if (family == null || font.getFamily().equals(family)) return Optional.of(font);
      }
      log.println("host: " + path + " has no " + family + " face; using the system's sans-serif");
    } catch (FontFormatException | IOException e) {
      log.println("host: cannot load font " + path + " (" + e.getMessage() + ")");
    }
    return Optional.empty();
  }

  static void smooth(Graphics2D g) {
    g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
    g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
    g.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
    g.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
  }

  /**
   * Text of both languages, each character in the font that has it, centred on (cx, cy), filled
   * and, when {@code outline} is not null, ringed as the game's labels are.
   */
  void text(Graphics2D g, String text, float size, Color fill, Color outline, double cx, double cy) {
    if (text.isEmpty()) return;
    Shape shape = textShape(g, text, size, cx, cy);
    if (outline != null) {
      g.setColor(outline);
      g.setStroke(new BasicStroke(size / 7f, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
      g.draw(shape);
    }
    g.setColor(fill);
    g.fill(shape);
  }

  double textWidth(Graphics2D g, String text, float size) {
    return text.isEmpty() ? 0 : layout(g.getFontRenderContext(), text, size).getAdvance();
  }

  private Shape textShape(Graphics2D g, String text, float size, double cx, double cy) {
    TextLayout layout = layout(g.getFontRenderContext(), text, size);
    // Capitals and CJK both centre on cy with the baseline about a third of the size below it;
    // the layout's own ascent would differ between the two fonts.
    double x = cx - layout.getAdvance() / 2;
    double y = cy + size * 0.36;
    return layout.getOutline(AffineTransform.getTranslateInstance(x, y));
  }

  private TextLayout layout(FontRenderContext context, String text, float size) {
    Font latinSized = latin.deriveFont(size);
    Font chineseSized = chinese.deriveFont(size);
    AttributedString runs = new AttributedString(text);
    for (int i = 0; i < text.length(); ++i) {
      Font font = latinSized.canDisplay(text.charAt(i)) ? latinSized : chineseSized;
      runs.addAttribute(TextAttribute.FONT, font, i, i + 1);
    }
    return new TextLayout(runs.getIterator(), context);
  }

  /** A rounded plank of the game's signboards: dark rim, wood face, outline. */
  static void plank(Graphics2D g, double x, double y, double w, double h, double radius) {
    RoundRectangle2D rim = new RoundRectangle2D.Double(x, y, w, h, radius * 2, radius * 2);
    g.setColor(WOOD_DARK);
    g.fill(rim);
    double inset = Math.min(12, h / 8);
    g.setColor(WOOD);
    g.fill(new RoundRectangle2D.Double(x + inset, y + inset, w - 2 * inset, h - 2 * inset,
        (radius - inset) * 2, (radius - inset) * 2));
    g.setColor(OUTLINE);
    g.setStroke(new BasicStroke(5));
    g.draw(rim);
  }

  /** A rounded bar filled with {@code colour} and ringed with the outline colour. */
  static void pill(Graphics2D g, double x, double y, double w, double h, Color colour, float rim) {
    RoundRectangle2D shape = new RoundRectangle2D.Double(x, y, w, h, h, h);
    g.setColor(colour);
    g.fill(shape);
    g.setColor(OUTLINE);
    g.setStroke(new BasicStroke(rim));
    g.draw(shape);
  }
}
