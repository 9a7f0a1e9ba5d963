/*
 * Reads and writes GPX. readGpx refuses an oversized file first, then runs the byte scan in
 * gpxShapeProblem, and only then parses with QXmlStreamReader. While parsing it tracks the element
 * depth and a few flags, collecting waypoints, route points and track points with their name, desc
 * and time. Any refusal clears everything collected and returns only the reason. writeGpx writes
 * waypoints, then routes, then tracks as GPX 1.1, with each point written by writePoint using six
 * decimals and gpxLongitude.
 */
#include "records/Gpx.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstring>

namespace hb {

namespace {

QString where(const QXmlStreamReader& xml)
{
    // The reader's line number is that of its current position, so each message points at where
    // reading stopped.
    return QStringLiteral(" (line %1)").arg(xml.lineNumber());
}

} // namespace

double gpxLongitude(double longitude)
{
    // GPX 1.1 takes -180 <= lon < 180: the antimeridian is written as its western side, and
    // so is anything that rounds to it in the six decimals written.
    return std::round(longitude * 1e6) >= 180e6 ? longitude - 360 : longitude;
}

QString gpxShapeProblem(const QByteArray& data)
{
    // A plain scan of the markup: tags, their attributes (an '=' outside quotes), nesting, and
    // the text between tags. Comments, CDATA and declarations are passed over as wholes.
    const char* p = data.constData();
    const char* const end = p + data.size();
    int depth = 0;
    // Counts the text since the last tag, CDATA included. Comments and declarations do not reset
    // it, so the limit applies to each run of text between two tags.
    qint64 text = 0;
    const auto skipPast = [&](const char* closing) {
        const qsizetype at = QByteArrayView(p, end - p).indexOf(closing);
        // When the closing marker is missing, the scan jumps to the end. An unclosed comment or
        // CDATA section therefore ends the scan without a problem being reported here.
        p = at < 0 ? end : p + at + qsizetype(std::strlen(closing));
    };
    while (p < end) {
        if (*p != '<') {
            // Each byte counts as one, so multi-byte UTF-8 text reaches the limit in fewer
            // characters than ASCII text does.
            if (++text > GpxMaxText)
                return QStringLiteral("A text in the file is longer than %1 characters.")
                    .arg(GpxMaxText);
            ++p;
            continue;
        }
        const QByteArrayView rest(p, end - p);
        if (rest.startsWith("<!--")) {
            skipPast("-->");
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            const char* start = p;
            skipPast("]]>");
            // The CDATA length includes its own markers, so the section's contents are counted
            // nine bytes plus three short of the limit.
            text += p - start;
            if (text > GpxMaxText)
                return QStringLiteral("A text in the file is longer than %1 characters.")
                    .arg(GpxMaxText);
            continue;
        }
        if (rest.startsWith("<?") || rest.startsWith("<!")) {
            skipPast(">");
            continue;
        }
        // Any real tag ends the run of text, so the count starts again at zero.
        text = 0;
        const bool closing = rest.startsWith("</");
        int attributes = 0;
        char quote = 0;
        ++p;
        // A '>' inside a quoted value does not end the tag. A quote of the other kind inside a
        // value is ignored until the opening quote closes it.
        while (p < end && (quote || *p != '>')) {
            if (quote) {
                if (*p == quote)
                    quote = 0;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p == '=' && ++attributes > GpxMaxAttributes) {
                return QStringLiteral("An element in the file has more than %1 attributes.")
                    .arg(GpxMaxAttributes);
            }
            ++p;
        }
        // Here p sits on the '>' or at the end. A '/' just before it marks a self-closing tag,
        // which adds no depth.
        const bool empty = p > data.constData() && p[-1] == '/';
        ++p;
        // Closing tags lower the depth without matching names. The XML parser reports mismatched
        // tags later.
        if (closing)
            --depth;
        else if (!empty && ++depth > GpxMaxDepth)
            return QStringLiteral("The file nests elements more than %1 deep.").arg(GpxMaxDepth);
    }
    return {};
}

GpxRead readGpx(const QByteArray& data, const std::function<bool(qint64, qint64)>& progress)
{
    GpxRead result;
    // Shifting by 20 turns bytes into MB: (16 × 1024 × 1024) >> 20 = 16.
    if (data.size() > GpxMaxBytes) {
        result.error = QStringLiteral("The file is larger than %1 MB.").arg(GpxMaxBytes >> 20);
        return result;
    }
    if (const QString problem = gpxShapeProblem(data); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    QXmlStreamReader xml(data);
    QString gpxNamespace; // the root's: GPX 1.0, 1.1, or none in hand-written files
    int depth = 0;        // of the element being read; the root is 1
    bool sawRoot = false;
    GpxWaypoint current;
    // The point being read: a waypoint (a child of the root) or a route's point (a child of a
    // route); its texts are its own GPX children one level down.
    int pointDepth = 0;
    bool inRoute = false;
    bool inTrack = false;
    bool inSegment = false;
    QString* text = nullptr; // the point's or route's text being read
    int textDepth = 0;
    QString timeText;
    // Clearing the lists means a refused file never yields partial points, only the reason. The
    // lambda returns a copy of result so that each case can return it directly.
    auto fail = [&](const QString& why) {
        result.waypoints.clear();
        result.routeList.clear();
        result.trackList.clear();
        result.error = why;
        return result;
    };
    qint64 tokens = 0;
    while (!xml.atEnd()) {
        // Progress is checked every 4096 tokens of any type, not on every token. A false answer
        // stops the read with GpxCancelled.
        if (progress && ++tokens % 4096 == 0 && !progress(xml.characterOffset(), data.size()))
            return fail(GpxCancelled);
        const QXmlStreamReader::TokenType token = xml.readNext();
        switch (token) {
        // Refusing any document type declaration means no entity can be declared. A reference to
        // an undeclared entity is refused at the next case.
        case QXmlStreamReader::DTD:
            return fail(QStringLiteral("The file declares a document type, which GPX files do "
                                       "not have."));
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("The file uses an entity that is not defined") + where(xml) +
                        u'.');
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = xml.name();
            // The root is checked by local name only. Its namespace, whatever it is, becomes the
            // one that every later element must share to count.
            if (depth == 1) {
                if (name != QLatin1String("gpx"))
                    return fail(QStringLiteral("The file is not a GPX file."));
                gpxNamespace = xml.namespaceUri().toString();
                sawRoot = true;
                break;
            }
            // Only the GPX namespace's own elements count; extensions (a geocache's
            // `groundspeak:name`, a plotter's symbols) are passed over whatever their names.
            const bool gpx = xml.namespaceUri() == gpxNamespace;
            // rte and trk count only as direct children of the root. Each one pushes an empty
            // entry, which its children then fill through back().
            if (depth == 2 && gpx) {
                if (name == QLatin1String("rte")) {
                    ++result.routes;
                    result.routeList.push_back({});
                    inRoute = true;
                } else if (name == QLatin1String("trk")) {
                    ++result.tracks;
                    result.trackList.push_back({});
                    inTrack = true;
                }
            }
            if (depth == 3 && gpx && inTrack && name == QLatin1String("trkseg")) {
                result.trackList.back().segments.push_back({});
                inSegment = true;
            }
            // Points are recognized only at fixed depths: wpt at 2, rtept at 3 inside a route, and
            // trkpt at 4 inside a segment. A point anywhere else is passed over with all its
            // children.
            const bool point = gpx && ((depth == 2 && name == QLatin1String("wpt")) ||
                                       (depth == 3 && inRoute && name == QLatin1String("rtept")) ||
                                       (depth == 4 && inSegment && name == QLatin1String("trkpt")));
            if (point) {
                const QString what = depth == 2   ? QStringLiteral("A waypoint")
                                     : depth == 3 ? QStringLiteral("A route point")
                                                  : QStringLiteral("A track point");
                bool latOk = false, lonOk = false;
                const double lat = xml.attributes().value(QLatin1String("lat")).toDouble(&latOk);
                const double lon = xml.attributes().value(QLatin1String("lon")).toDouble(&lonOk);
                if (!latOk || !lonOk || !std::isfinite(lat) || !std::isfinite(lon))
                    return fail(what + QStringLiteral(" has no valid position") + where(xml) +
                                u'.');
                // The bounds are inclusive. A longitude of exactly 180 is accepted here and later
                // written as -180 by writePoint.
                if (lat < -90 || lat > 90 || lon < -180 || lon > 180)
                    return fail(what + QStringLiteral("'s position is out of range") + where(xml) +
                                u'.');
                // Starting a point resets current and timeText, so no text of the previous point
                // carries over.
                current = GpxWaypoint{lat, lon, {}, {}, {}};
                timeText.clear();
                pointDepth = depth;
            } else if (pointDepth && depth == pointDepth + 1 && gpx) {
                if (name == QLatin1String("name"))
                    text = &current.name;
                else if (name == QLatin1String("desc"))
                    text = &current.desc;
                else if (name == QLatin1String("time"))
                    text = &timeText;
                textDepth = depth;
            } else if ((inRoute || inTrack) && !pointDepth && depth == 3 && gpx &&
                       name == QLatin1String("name")) {
                text = inRoute ? &result.routeList.back().name : &result.trackList.back().name;
                textDepth = depth;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Text is appended only at the text element's own depth, so markup nested inside name
            // adds nothing. Text split across several Characters tokens is joined.
            if (text && depth == textDepth)
                *text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            if (pointDepth && depth == pointDepth) {
                current.name = current.name.simplified();
                current.desc = current.desc.simplified();
                // A missing or unparseable time leaves the QDateTime invalid, and the point is
                // still kept.
                current.time = QDateTime::fromString(timeText.trimmed(), Qt::ISODate);
                // GPX times are UTC; one written without a zone is UTC too, not local time.
                if (current.time.isValid() && current.time.timeSpec() == Qt::LocalTime)
                    current.time.setTimeSpec(Qt::UTC);
                // pointDepth decides where the point goes: 2 to the waypoints, 3 to the current
                // route, and 4 to the last segment of the current track.
                if (pointDepth == 2)
                    result.waypoints.push_back(current);
                else if (pointDepth == 3)
                    result.routeList.back().points.push_back(current);
                else
                    result.trackList.back().segments.back().push_back(current);
                pointDepth = 0;
            } else if (inRoute && depth == 2) {
                // The route's name is simplified once, when the rte closes, after all of its
                // pieces have been joined.
                result.routeList.back().name = result.routeList.back().name.simplified();
                inRoute = false;
            } else if (inSegment && depth == 3) {
                inSegment = false;
            } else if (inTrack && depth == 2) {
                result.trackList.back().name = result.trackList.back().name.simplified();
                inTrack = false;
            }
            if (text && depth == textDepth)
                text = nullptr;
            // The depth drops after the checks above, which compare against the depth of the
            // element that is closing.
            --depth;
            break;
        default:
            break;
        }
    }
    // On malformed input QXmlStreamReader sets an error and reports atEnd, so the error is checked
    // after the loop.
    if (xml.hasError())
        return fail(QStringLiteral("The file is not well-formed XML: %1").arg(xml.errorString()) +
                    where(xml) + u'.');
    // Reached when the data held no start element and the reader reported no error.
    if (!sawRoot)
        return fail(QStringLiteral("The file is not a GPX file."));
    return result;
}

namespace {

void writePoint(QXmlStreamWriter& xml, const QString& element, const GpxWaypoint& w)
{
    xml.writeStartElement(element);
    // Six decimals of a degree are about a decimeter of latitude. The reader accepts any number of
    // decimals.
    xml.writeAttribute(QStringLiteral("lat"), QString::number(w.latitude, 'f', 6));
    xml.writeAttribute(QStringLiteral("lon"), QString::number(gpxLongitude(w.longitude), 'f', 6));
    if (w.time.isValid())
        xml.writeTextElement(QStringLiteral("time"), w.time.toUTC().toString(Qt::ISODate));
    if (!w.name.isEmpty())
        xml.writeTextElement(QStringLiteral("name"), w.name);
    if (!w.desc.isEmpty())
        xml.writeTextElement(QStringLiteral("desc"), w.desc);
    xml.writeEndElement();
}

} // namespace

QByteArray writeGpx(const std::vector<GpxWaypoint>& waypoints, const std::vector<GpxRoute>& routes,
                    const std::vector<GpxTrack>& tracks)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // The indentation adds whitespace text between elements. readGpx keeps text only at a text
    // element's own depth, so this whitespace is ignored on reading.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Helmbook"));
    for (const GpxWaypoint& w : waypoints)
        writePoint(xml, QStringLiteral("wpt"), w);
    for (const GpxRoute& r : routes) {
        xml.writeStartElement(QStringLiteral("rte"));
        // An empty route or track name writes no name element. Reading it back gives an empty
        // name.
        if (!r.name.isEmpty())
            xml.writeTextElement(QStringLiteral("name"), r.name);
        for (const GpxWaypoint& p : r.points)
            writePoint(xml, QStringLiteral("rtept"), p);
        xml.writeEndElement();
    }
    for (const GpxTrack& t : tracks) {
        xml.writeStartElement(QStringLiteral("trk"));
        if (!t.name.isEmpty())
            xml.writeTextElement(QStringLiteral("name"), t.name);
        for (const std::vector<GpxWaypoint>& segment : t.segments) {
            xml.writeStartElement(QStringLiteral("trkseg"));
            for (const GpxWaypoint& p : segment)
                writePoint(xml, QStringLiteral("trkpt"), p);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace hb
