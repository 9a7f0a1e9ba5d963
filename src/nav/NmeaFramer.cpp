/*
 * Splits a raw byte stream into NMEA packets running from "$" to "*", counting packets received,
 * accepted and rejected. feed keeps the unfinished packet and any pending checksum digits between
 * calls, so a sentence split across reads is joined. finish scores a packet once its checksum is
 * complete, and reset clears that state. Packets are handed out ending in "*" without the checksum
 * digits.
 */
#include "nav/NmeaFramer.h"

namespace hb::nmea {

namespace {

bool isHex(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

void Framer::reset()
{
    m_packet.clear();
    m_awaitsSum = false;
    m_sum.clear();
}

void Framer::finish(QStringList& packets)
{
    ++m_counts.received;
    // No digits after "*" counts as good; only a full pair of digits is compared.
    bool good = m_sum.isEmpty(); // no checksum sent
    if (m_sum.size() == 2) {
        unsigned char sum = 0;
        // This XORs every byte between "$" and "*": "$A*" gives 0x41, so "41" matches.
        for (qsizetype i = 1; i + 1 < m_packet.size(); ++i)
            sum ^= static_cast<unsigned char>(m_packet.at(i));
        bool ok = false;
        good = m_sum.toUInt(&ok, 16) == sum && ok;
    }
    if (good) {
        ++m_counts.accepted;
        packets << QString::fromLatin1(m_packet);
    } else {
        ++m_counts.rejected;
    }
    reset();
}

QStringList Framer::feed(QByteArrayView bytes)
{
    QStringList packets;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        // After "*", hex digits collect the checksum. Any other byte closes the packet and then
        // falls through as an ordinary byte, so a "$" right after "*" still starts the next
        // packet.
        if (m_awaitsSum) {
            if (isHex(c)) {
                m_sum.append(byte);
                if (m_sum.size() == 2)
                    finish(packets);
                continue;
            }
            // The packet ended without a checksum, or with half of one.
            if (m_sum.isEmpty()) {
                finish(packets);
            } else {
                ++m_counts.received;
                ++m_counts.rejected;
                reset();
            }
        }
        // "$" always starts over, dropping any unfinished packet uncounted.
        if (c == '$') {
            m_packet = QByteArrayLiteral("$");
        } else if (m_packet.isEmpty()) {
            continue;
        } else if (c < 0x20 || c > 0x7E) {
            // A line end closes a sentence sent without a checksum (no "*" at all); it is
            // handed on in the usual form, ending in "*".
            if ((c == '\r' || c == '\n') && m_checksums && m_packet.size() > 1) {
                m_packet.append('*');
                ++m_counts.received;
                ++m_counts.accepted;
                packets << QString::fromLatin1(m_packet);
            }
            m_packet.clear();
        } else {
            m_packet.append(byte);
            if (c == '*') {
                if (m_checksums) {
                    m_awaitsSum = true;
                } else {
                    ++m_counts.received;
                    ++m_counts.accepted;
                    packets << QString::fromLatin1(m_packet);
                    m_packet.clear();
                }
            } else if (m_packet.size() >= MaxPacketLength) {
                // An overlong packet is dropped uncounted, and the bytes that follow are ignored
                // until the next "$".
                m_packet.clear();
            }
        }
    }
    return packets;
}

} // namespace hb::nmea
