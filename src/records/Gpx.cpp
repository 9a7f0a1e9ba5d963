#include "records/Gpx.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace hb {

namespace {

QString where(const QXmlStreamReader& xml)
{
    return QStringLiteral(" (line %1)").arg(xml.lineNumber());
}

} // namespace

double gpxLongitude(double longitude)
{
    // GPX 1.1 takes -180 <= lon < 180: the antimeridian is written as its western side, and
    // so is anything that rounds to it in the six decimals written.
    return std::round(longitude * 1e6) >= 180e6 ? longitude - 360 : longitude;
}

GpxRead readGpx(const QByteArray& data)
{
    GpxRead result;
    if (data.size() > GpxMaxBytes) {
        result.error = QStringLiteral("The file is larger than %1 MB.").arg(GpxMaxBytes >> 20);
        return result;
    }
    QXmlStreamReader xml(data);
    QString gpxNamespace; // the root's: GPX 1.0, 1.1, or none in hand-written files
    int depth = 0;        // of the element being read; the root is 1
    bool sawRoot = false;
    GpxWaypoint current;
    bool inWpt = false;
    QString* text = nullptr; // the waypoint's text being read (a direct GPX child of wpt)
    QString timeText;
    auto fail = [&](const QString& why) {
        result.waypoints.clear();
        result.error = why;
        return result;
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
            return fail(QStringLiteral("The file declares a document type, which GPX files do "
                                       "not have."));
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("The file uses an entity that is not defined") + where(xml) +
                        u'.');
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = xml.name();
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
            if (depth == 2 && gpx) {
                if (name == QLatin1String("rte"))
                    ++result.routes;
                else if (name == QLatin1String("trk"))
                    ++result.tracks;
            }
            if (depth == 2 && gpx && name == QLatin1String("wpt")) {
                bool latOk = false, lonOk = false;
                const double lat = xml.attributes().value(QLatin1String("lat")).toDouble(&latOk);
                const double lon = xml.attributes().value(QLatin1String("lon")).toDouble(&lonOk);
                if (!latOk || !lonOk || !std::isfinite(lat) || !std::isfinite(lon))
                    return fail(QStringLiteral("A waypoint has no valid position") + where(xml) +
                                u'.');
                if (lat < -90 || lat > 90 || lon < -180 || lon > 180)
                    return fail(QStringLiteral("A waypoint's position is out of range") +
                                where(xml) + u'.');
                current = GpxWaypoint{lat, lon, {}, {}, {}};
                timeText.clear();
                inWpt = true;
            } else if (inWpt && depth == 3 && gpx) {
                if (name == QLatin1String("name"))
                    text = &current.name;
                else if (name == QLatin1String("desc"))
                    text = &current.desc;
                else if (name == QLatin1String("time"))
                    text = &timeText;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (text && depth == 3)
                *text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            if (inWpt && depth == 2) {
                current.name = current.name.simplified();
                current.desc = current.desc.simplified();
                current.time = QDateTime::fromString(timeText.trimmed(), Qt::ISODate);
                result.waypoints.push_back(current);
                inWpt = false;
            }
            if (depth == 3)
                text = nullptr;
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return fail(QStringLiteral("The file is not well-formed XML: %1").arg(xml.errorString()) +
                    where(xml) + u'.');
    if (!sawRoot)
        return fail(QStringLiteral("The file is not a GPX file."));
    return result;
}

QByteArray writeGpx(const std::vector<GpxWaypoint>& waypoints)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Helmbook"));
    for (const GpxWaypoint& w : waypoints) {
        xml.writeStartElement(QStringLiteral("wpt"));
        xml.writeAttribute(QStringLiteral("lat"), QString::number(w.latitude, 'f', 6));
        xml.writeAttribute(QStringLiteral("lon"),
                           QString::number(gpxLongitude(w.longitude), 'f', 6));
        if (w.time.isValid())
            xml.writeTextElement(QStringLiteral("time"), w.time.toUTC().toString(Qt::ISODate));
        if (!w.name.isEmpty())
            xml.writeTextElement(QStringLiteral("name"), w.name);
        if (!w.desc.isEmpty())
            xml.writeTextElement(QStringLiteral("desc"), w.desc);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace hb
