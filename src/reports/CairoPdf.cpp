#include "reports/CairoPdf.h"

#include <QHash>
#include <QPainter>
#include <QRawFont>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace hb::reports {

namespace {

// cairo's font for a font Qt laid text out in: the same file, found through fontconfig as
// Qt finds it, so that glyph indexes mean the same glyphs.
cairo_font_face_t* fontFace(const QRawFont& raw)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = raw.familyName().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(raw.weight()));
    FcPatternAddInteger(pattern, FC_SLANT,
                        raw.style() == QFont::StyleNormal ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Points from model units. cairo is given points with its matrix left alone, so that glyphs
// reach the PDF without being transformed on the way.
constexpr double pt(double units)
{
    return units / 10;
}

void setColor(cairo_t* cr, const QColor& color)
{
    cairo_set_source_rgb(cr, color.redF(), color.greenF(), color.blueF());
}

} // namespace

struct CairoPdf::Private
{
    QByteArray& out;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // Font faces by the font Qt used, and cairo's fonts of them at the sizes used.
    QHash<QString, cairo_font_face_t*> faces;
    std::vector<std::pair<QRawFont, cairo_scaled_font_t*>> scaled;
    // Text gathered for one call of cairo: glyphs of one font and colour, one after another
    // in the order laid out, with their characters where each is one glyph.
    QRawFont font;
    QColor color;
    std::vector<cairo_glyph_t> glyphs;
    QByteArray utf8;
    std::vector<cairo_text_cluster_t> clusters;
    bool textGathered = false; // the glyphs gathered go with their characters

    explicit Private(QByteArray& o) : out(o) {}
    ~Private()
    {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
        for (auto& [raw, f] : scaled)
            cairo_scaled_font_destroy(f);
        for (cairo_font_face_t* f : std::as_const(faces))
            cairo_font_face_destroy(f);
    }

    bool ok() const { return surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }

    // Sets the font of a run on cairo; false when cairo has no such font.
    bool setFont(const QRawFont& raw)
    {
        for (const auto& [known, font] : scaled) {
            if (known == raw) {
                cairo_set_scaled_font(cr, font);
                return true;
            }
        }
        const QString key = raw.familyName() + u'/' + QString::number(raw.weight()) + u'/' +
                            QString::number(int(raw.style()));
        auto it = faces.find(key);
        if (it == faces.end())
            it = faces.insert(key, fontFace(raw));
        if (!*it)
            return false;
        cairo_set_font_face(cr, *it);
        cairo_set_font_size(cr, pt(raw.pixelSize()));
        scaled.emplace_back(raw, cairo_scaled_font_reference(cairo_get_scaled_font(cr)));
        return true;
    }

    // Draws the text gathered.
    void flush()
    {
        if (glyphs.empty())
            return;
        if (setFont(font)) {
            setColor(cr, color);
            if (textGathered)
                cairo_show_text_glyphs(cr, utf8.constData(), int(utf8.size()), glyphs.data(),
                                       int(glyphs.size()), clusters.data(), int(clusters.size()),
                                       cairo_text_cluster_flags_t(0));
            else
                cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
        }
        glyphs.clear();
        utf8.clear();
        clusters.clear();
    }

    void drawText(const Item& item, int pageNumber)
    {
        const PlacedText placed = placeText(item, pageNumber);
        for (const QGlyphRun& run : placed.glyphs) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            // Printable ASCII is found again through the font's own character map as typed.
            // Other text goes with its characters where each is one glyph, so that the PDF's
            // text is what was laid out; else cairo maps its glyphs back through the font.
            const bool withText = placed.glyphs.size() == 1 &&
                                  indexes.size() == placed.text.size() &&
                                  !(run.flags() & QGlyphRun::RightToLeft) &&
                                  !std::all_of(placed.text.cbegin(), placed.text.cend(),
                                               [](QChar c) { return c >= u' ' && c <= u'~'; });
            if (run.rawFont() != font || item.color != color ||
                (!glyphs.empty() && withText != textGathered)) {
                flush();
                font = run.rawFont();
                color = item.color;
            }
            textGathered = withText;
            for (qsizetype i = 0; i < indexes.size(); ++i)
                glyphs.push_back({indexes[i], pt(placed.origin.x() + positions[i].x()),
                                  pt(placed.origin.y() + positions[i].y())});
            if (withText) {
                utf8 += placed.text.toUtf8();
                for (const QChar c : placed.text) {
                    const char16_t u = c.unicode();
                    clusters.push_back({u < 0x80 ? 1 : u < 0x800 ? 2 : 3, 1});
                }
            }
        }
    }

    void drawPicture(const Item& item)
    {
        // Opaque on white: a PDF/A-1 image has no soft mask.
        QImage image(item.picture.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.drawImage(0, 0, item.picture);
        }
        cairo_surface_t* source =
            cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_RGB24, image.width(),
                                                image.height(), int(image.bytesPerLine()));
        cairo_save(cr);
        cairo_translate(cr, pt(item.rect.left()), pt(item.rect.top()));
        cairo_scale(cr, pt(item.rect.width()) / image.width(),
                    pt(item.rect.height()) / image.height());
        cairo_set_source_surface(cr, source, 0, 0);
        // Not interpolated: PDF/A-1 refuses /Interpolate true.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(source);
    }
};

CairoPdf::CairoPdf(QByteArray& out) : d(std::make_unique<Private>(out)) {}

CairoPdf::~CairoPdf() = default;

bool CairoPdf::addPage(const Page& page, int pageNumber)
{
    const double width = pt(page.size.width()), height = pt(page.size.height());
    if (!d->surface) {
        d->surface = cairo_pdf_surface_create_for_stream(append, &d->out, width, height);
        cairo_pdf_surface_restrict_to_version(d->surface, CAIRO_PDF_VERSION_1_4);
        d->cr = cairo_create(d->surface);
    } else {
        cairo_pdf_surface_set_size(d->surface, width, height);
    }
    if (!d->ok())
        return false;
    cairo_t* cr = d->cr;
    cairo_save(cr);
    // Qt's pen: square ends, bevelled corners.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    for (const Item& item : page.items) {
        if (item.kind != Item::Kind::Text)
            d->flush(); // drawn over what came before it
        switch (item.kind) {
        case Item::Kind::Text:
            d->drawText(item, pageNumber);
            break;
        case Item::Kind::Line:
            setColor(cr, item.color);
            cairo_set_line_width(cr, pt(item.penWidth));
            cairo_move_to(cr, pt(item.rect.left()), pt(item.rect.top()));
            cairo_line_to(cr, pt(item.rect.right()), pt(item.rect.bottom()));
            cairo_stroke(cr);
            break;
        case Item::Kind::Box:
            cairo_rectangle(cr, pt(item.rect.x()), pt(item.rect.y()), pt(item.rect.width()),
                            pt(item.rect.height()));
            if (item.fill.isValid()) {
                setColor(cr, item.fill);
                cairo_fill_preserve(cr);
            }
            if (item.penWidth > 0) {
                setColor(cr, item.color);
                cairo_set_line_width(cr, pt(item.penWidth));
                cairo_stroke_preserve(cr);
            }
            cairo_new_path(cr);
            break;
        case Item::Kind::Picture:
            if (!item.picture.isNull())
                d->drawPicture(item);
            break;
        }
    }
    d->flush();
    cairo_restore(cr);
    cairo_show_page(cr);
    return d->ok();
}

bool CairoPdf::finish()
{
    if (!d->surface)
        return false;
    cairo_destroy(d->cr);
    d->cr = nullptr;
    cairo_surface_finish(d->surface);
    if (!d->ok())
        return false;
    // The transparency group cairo names on every page, blanked where it stands so that no
    // offset changes.
    static const QByteArray group("   /Group <<\n      /Type /Group\n      /S /Transparency\n"
                                  "      /I true\n      /CS /DeviceRGB\n   >>\n");
    const QByteArray blank(group.size() - 1, ' ');
    char* bytes = d->out.data();
    for (qsizetype at = d->out.indexOf(group); at >= 0; at = d->out.indexOf(group, at))
        std::memcpy(bytes + at, blank.constData(), size_t(blank.size()));
    return true;
}

QString CairoPdf::producer()
{
    return QStringLiteral("cairo ") + QString::fromLatin1(cairo_version_string());
}

} // namespace hb::reports
