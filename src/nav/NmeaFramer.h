#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace hb::nmea {

// Cuts a raw GPS byte stream into packets as the capture hands them to the decoder: from "$"
// up to and including "*", at most MaxPacketLength characters, and checks each packet's
// checksum (the two hex digits after "*": the exclusive or of the characters between "$" and
// "*"). Anything else between packets is dropped.
//
// - A packet whose checksum does not match is dropped and counted as rejected: a sentence
//   garbled on the wire never reaches the decoder. A packet without a checksum ("*" followed
//   by anything but a hex digit, such as the line end) is accepted, as some receivers send
//   none; one with a single hex digit is damaged and rejected. A sentence without any "*",
//   ended by its line end, is accepted too and handed on ending in "*". With checks off (the
//   old behaviour) a packet is handed on at its "*" and the checksum is not read.
// - A "$" always starts a new packet; a packet cut off by the next "$" is dropped, never glued
//   to the next sentence.
// - A packet that reaches MaxPacketLength characters without its "*" is dropped, and so is the
//   rest of it up to the next "$".
// - NMEA sentences are printable ASCII. Any other byte inside a packet (NUL, bytes above 0x7E
//   from line noise or a wrong baud rate) drops the packet, except a line end, which ends a
//   sentence without a checksum; outside a packet such bytes are ignored like any other.
//
// The stream may arrive in pieces of any size; a packet split across feeds is joined. A checked
// packet is handed on once the character after its checksum's place has arrived (receivers end
// each sentence with its checksum and a line end).
class Framer
{
public:
    // The standard allows 82 characters with the line end; some high-precision receivers send
    // longer sentences, which are read too.
    static constexpr int MaxPacketLength = 120;

    struct Counts
    {
        quint64 received = 0; // packets framed whole
        quint64 accepted = 0; // handed on
        quint64 rejected = 0; // their checksum did not match
    };

    explicit Framer(bool checksums = true) : m_checksums(checksums) {}

    // The packets completed by these bytes, in order.
    QStringList feed(QByteArrayView bytes);
    // Forgets a packet in progress: the next packet starts at the next "$".
    void reset();
    const Counts& counts() const { return m_counts; }
    void resetCounts() { m_counts = {}; }

private:
    void finish(QStringList& packets);

    bool m_checksums;
    QByteArray m_packet;      // the packet so far, starting with "$"; empty between packets
    bool m_awaitsSum = false; // the packet ended with "*": its checksum comes next
    QByteArray m_sum;         // the checksum's hex digits read so far
    Counts m_counts;
};

} // namespace hb::nmea
