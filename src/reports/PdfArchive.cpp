/*
 * Adds to an existing PDF, through a PdfUpdate of its objects, what its metadata declares it to
 * be: a PDF/A-1b file. It adds an XMP metadata stream, an sRGB output intent with a compact ICC
 * profile, an Info dictionary, a file identifier, and CIDSet streams for CIDFontType2 fonts.
 * addArchiveMetadata does nothing unless the catalog can be extended. It then adds objects and
 * rewrites the catalog and the font descriptors by chopping their closing ">>" and appending keys.
 * The original bytes are only read: to find font objects and to derive the identifier.
 */
#include "reports/PdfArchive.h"

#include <QColorSpace>
#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace hb::reports {

namespace {

QByteArray xmlText(const QString& text)
{
    // Escapes the XML special characters, then encodes as UTF-8.
    return text.toHtmlEscaped().toUtf8();
}

QByteArray stream(const QByteArray& dictionary, const QByteArray& data)
{
    // /Length counts exactly the data bytes between the newline after "stream" and the one before
    // "endstream".
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
           data + "\nendstream";
}

QByteArray metadata(const ArchiveInfo& info)
{
    // The creation date is in UTC and serves as both the create and modify dates, matching the
    // Info dictionary written later.
    const QByteArray date = info.created.toUTC().toString(Qt::ISODate).toLatin1();
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           xmlText(info.title) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
           "<pdf:Producer>" +
           xmlText(info.producer) +
           "</pdf:Producer>\n"
           "</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
           "<xmp:CreatorTool>" +
           xmlText(info.creator) + "</xmp:CreatorTool>\n<xmp:CreateDate>" + date +
           "</xmp:CreateDate>\n<xmp:ModifyDate>" + date +
           "</xmp:ModifyDate>\n"
           "</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
           "<pdfaid:part>1</pdfaid:part>\n"
           "<pdfaid:conformance>B</pdfaid:conformance>\n"
           "</rdf:Description>\n"
           "</rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

// The highest CID a /W array names, or -1.
int highestCid(const QByteArray& font)
{
    // Only the first /W array is read.
    const qsizetype at = font.indexOf("/W [");
    if (at < 0)
        return -1;
    // /W entries take two forms: "c [w1 w2 ...]" gives widths for consecutive CIDs starting at c,
    // and "first last width" gives one width for a range.
    int highest = -1, depth = 0;
    std::vector<int> numbers; // at the outer level since the last inner array
    // This points at the '[' of "/W [", so the scan starts by entering depth 1.
    qsizetype i = at + 3;
    int inner = 0; // entries of the current inner array
    for (; i < font.size(); ++i) {
        const char c = font.at(i);
        if (c == '[') {
            ++depth;
            inner = 0;
        } else if (c == ']') {
            // When an inner array closes, its start CID is the last outer number, so its last CID
            // is start + widths - 1. For example, "10 [500 600 700]" gives 12.
            if (depth == 2 && !numbers.empty()) {
                highest = std::max(highest, numbers.back() + inner - 1);
                numbers.clear();
            }
            if (--depth == 0)
                break;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
            qsizetype end = i;
            while (end < font.size() && (std::isdigit(static_cast<unsigned char>(font.at(end))) ||
                                         font.at(end) == '.' || font.at(end) == '-'))
                ++end;
            // Inside an inner array, numbers are only counted, as widths.
            if (depth == 2) {
                ++inner;
            } else {
                numbers.push_back(font.mid(i, end - i).toInt());
                // Three outer numbers in a row form a range, whose second number is its last CID.
                // For example, "20 30 500" gives 30.
                if (numbers.size() == 3) { // first last width
                    highest = std::max(highest, numbers[1]);
                    numbers.clear();
                }
            }
            // This skips past the number; the loop's ++i then moves to the next character.
            i = end - 1;
        }
    }
    return highest;
}

QByteArray cidSet(int highest)
{
    // One bit per CID from 0 to highest, filled from each byte's top bit. For highest 9 this gives
    // two bytes, 0xFF and 0xC0.
    QByteArray bits((highest + 8) / 8, '\0');
    for (int cid = 0; cid <= highest; ++cid)
        bits[cid / 8] = char(bits[cid / 8] | (0x80 >> (cid % 8)));
    return bits;
}

void addCidSets(const QByteArray& pdf, PdfUpdate& update)
{
    for (qsizetype at = pdf.indexOf("/Subtype /CIDFontType2"); at >= 0;
         at = pdf.indexOf("/Subtype /CIDFontType2", at + 1)) {
        // The object holding the match is found from the digits just before the last " 0 obj" that
        // precedes it.
        const qsizetype objAt = pdf.lastIndexOf(" 0 obj", at);
        qsizetype numberAt = objAt;
        while (numberAt > 0 && std::isdigit(static_cast<unsigned char>(pdf.at(numberAt - 1))))
            --numberAt;
        const std::optional<QByteArray> font =
            update.object(pdf.mid(numberAt, objAt - numberAt).toInt());
        if (!font)
            continue;
        const std::optional<int> descriptorRef = PdfUpdate::reference(*font, "/FontDescriptor");
        const int highest = highestCid(*font);
        if (!descriptorRef || highest < 0)
            continue;
        std::optional<QByteArray> descriptor = update.object(*descriptorRef);
        // A font is left alone if its descriptor already has a CIDSet or does not end in ">>".
        if (!descriptor || descriptor->contains("/CIDSet") || !descriptor->endsWith(">>"))
            continue;
        // The set marks every CID from 0 to the highest one named in /W as present.
        const int set = update.add(stream({}, cidSet(highest)));
        descriptor->chop(2);
        update.replace(*descriptorRef,
                       descriptor->trimmed() + "\n/CIDSet " + QByteArray::number(set) + " 0 R\n>>");
    }
}

// sRGB as an ICC profile whose tone curves are a table of 32 points (within a tenth of an
// 8-bit step of the sRGB curve) instead of the formula. A reader that builds its colour
// transforms from the output intent for every page (poppler: pdftotext, document viewers)
// inverts a short table in a fraction of the time it takes to sample the formula, which was
// most of the time it took to read the file.
QByteArray outputProfile()
{
    QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    // Anything shorter than the header plus the tag count is returned as it is.
    if (icc.size() < 132)
        return icc;
    constexpr int Points = 32;
    // The curve tag holds its signature, 4 reserved bytes, a 32-bit point count, then 16-bit
    // points.
    QByteArray curve("curv\0\0\0\0", 8);
    curve.resize(12 + 2 * Points);
    qToBigEndian<quint32>(Points, curve.data() + 8);
    for (int i = 0; i < Points; ++i) {
        const double v = double(i) / (Points - 1);
        // Each point is the sRGB decoding curve at i/31, scaled to 0..65535.
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        qToBigEndian<quint16>(quint16(std::lround(linear * 65535)), curve.data() + 12 + 2 * i);
    }
    // The tag data must start on a 4-byte boundary.
    while (icc.size() % 4)
        icc.append('\0');
    const quint32 at = quint32(icc.size());
    icc += curve;
    const quint32 tags = qFromBigEndian<quint32>(icc.constData() + 128);
    // The tag table starts at byte 132 with 12-byte entries (signature, offset, size). All three
    // tone-curve tags are pointed at the one appended curve, and the old curve data stays in the
    // profile unreferenced.
    for (quint32 t = 0; t < tags && 132 + 12 * (t + 1) <= at; ++t) {
        char* entry = icc.data() + 132 + 12 * t;
        const QByteArray signature(entry, 4);
        if (signature == "rTRC" || signature == "gTRC" || signature == "bTRC") {
            qToBigEndian<quint32>(at, entry + 4);
            qToBigEndian<quint32>(quint32(curve.size()), entry + 8);
        }
    }
    // The header's first four bytes hold the profile's total size, which has grown.
    qToBigEndian<quint32>(quint32(icc.size()), icc.data());
    std::fill(icc.data() + 84, icc.data() + 100, '\0'); // no profile ID: it changed
    return icc;
}

QByteArray pdfDate(const QDateTime& when)
{
    // A PDF date string in UTC, marked with Z.
    return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

} // namespace

bool addArchiveMetadata(const QByteArray& pdf, PdfUpdate& update, const ArchiveInfo& info)
{
    if (!update.valid())
        return false;
    std::optional<QByteArray> catalog = update.object(update.root());
    // This returns false, adding nothing, if the catalog is not a plain dictionary or already has
    // metadata or output intents.
    if (!catalog || !catalog->startsWith("<<") || !catalog->endsWith(">>") ||
        catalog->contains("/Metadata") || catalog->contains("/OutputIntents"))
        return false;
    const int meta = update.add(stream("/Type /Metadata /Subtype /XML", metadata(info)));
    // /N 3 declares three colour components, as RGB needs.
    const int profile = update.add(stream("/N 3", outputProfile()));
    const int intent = update.add(
        "<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) "
        "/Info (sRGB IEC61966-2.1) /DestOutputProfile " +
        QByteArray::number(profile) + " 0 R >>");
    const QByteArray date = pdfDate(info.created);
    const int infoObject = update.add("<< /Title " + PdfUpdate::textString(info.title) +
                                      " /Creator " + PdfUpdate::textString(info.creator) +
                                      " /Producer " + PdfUpdate::textString(info.producer) +
                                      " /CreationDate " + date + " /ModDate " + date + " >>");
    // Drops the catalog's closing ">>" so the new keys can go inside before it is closed again.
    catalog->chop(2);
    update.replace(update.root(), catalog->trimmed() + "\n/Metadata " + QByteArray::number(meta) +
                                      " 0 R /OutputIntents [" + QByteArray::number(intent) +
                                      " 0 R]\n>>");
    update.setTrailer("/Info", QByteArray::number(infoObject) + " 0 R");
    // An existing /ID is kept. Otherwise an MD5 of the title, the date, the file size and the last
    // 4096 bytes (or the whole file if it is shorter) is written twice, as both identifiers.
    if (!update.trailer().contains("/ID")) {
        // The file's identifier: from what it is and when it was made.
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(info.title.toUtf8());
        hash.addData(date);
        hash.addData(QByteArray::number(pdf.size()));
        hash.addData(QByteArrayView(pdf).last(std::min<qsizetype>(pdf.size(), 4096)));
        const QByteArray id = '<' + hash.result().toHex() + '>';
        update.setTrailer("/ID", '[' + id + id + ']');
    }
    // CIDSets are added last, reading font objects from the original bytes.
    addCidSets(pdf, update);
    return true;
}

} // namespace hb::reports
