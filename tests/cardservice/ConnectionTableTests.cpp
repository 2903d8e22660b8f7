// Which connection gives way to a new one once every place is taken: one that showed something and
// now waits first (here a body without a token past its grace); then new connections whose client has
// sent nothing; then, by age, new connections whose head has begun to come and bodies without a token
// within their grace, a body's age counted from its judgement; a head being judged last, with a head or a
// body that has come whole though the loop has not handed it over. Connections that
// have sent nothing never hold intake back. A request under a token past its places is carried out only once
// it has one, and a request carried out keeps its place; a device's one request waiting for a place
// keeps its connection. The table alone, as the server's loop drives it.

#include "cardservice/ConnectionTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cardservice::testing {
namespace {

/// A connection that notes when the table closes it, and when its request waited for a place and
/// may now be carried out; its client has sent something of its head when `spoke` is set, its whole
/// head when `whole` is, something past it when `bodyBegun` is, and its whole body when `bodyCame` is.
class Place final : public ConnectionTable::Member {
public:
    void evict() override { evicted = true; }
    void carryOut() override { carried = true; }
    bool hasSpoken() override { return spoke || whole; }
    bool headHasCome() override { return whole; }
    bool bodyHasBegun() override { return bodyBegun || bodyCame; }
    bool bodyHasCome() override { return bodyCame; }
    bool evicted = false;
    bool carried = false;
    bool spoke = false;
    bool whole = false;
    bool bodyBegun = false;
    bool bodyCame = false;
};

/// Long enough that no busy processor lets a body's grace run out between two steps.
constexpr std::chrono::milliseconds kGrace(1000);

/// Each of `places` a request of a made-up device of its own, read whole and being carried out.
template <std::size_t N>
void carryOutForMadeUpDevices(ConnectionTable& table, Place (&places)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        ASSERT_TRUE(table.admit(places[i]));
        table.keep(places[i], {.link = static_cast<int>(i), .device = "made-up-" + std::to_string(i)});
        ASSERT_TRUE(table.serve(places[i]));
    }
}

TEST(ConnectionTableTest, NewConnectionsAndBodiesWithoutATokenGiveWayByAgeAndABodyPastItsGraceFirst) {
    ConnectionTable table(3, kGrace);
    Place first, second, third;
    ASSERT_TRUE(table.admit(first));
    ASSERT_TRUE(table.admit(second));
    ASSERT_TRUE(table.admit(third));
    EXPECT_EQ(table.room(), 3u) << "connections that have sent nothing make room for newcomers";

    table.yielding(second, ConnectionTable::Turn::Body); // its head showed no token; its body comes
    Place fourth;
    ASSERT_TRUE(table.admit(fourth));
    EXPECT_TRUE(first.evicted) << "the oldest connection that has sent nothing goes";
    EXPECT_FALSE(second.evicted) << "before a body awaited since after it came";
    EXPECT_FALSE(third.evicted) << "and before a connection that came before that body's head was judged";
    Place fifth;
    ASSERT_TRUE(table.admit(fifth));
    EXPECT_TRUE(third.evicted) << "older than the body's judgement";
    EXPECT_FALSE(second.evicted);

    std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100));
    Place sixth;
    ASSERT_TRUE(table.admit(sixth));
    EXPECT_TRUE(second.evicted) << "a body that has not come within its grace goes first";
    EXPECT_FALSE(fourth.evicted) << "before connections older than its judgement now";

    table.yielding(sixth, ConnectionTable::Turn::Late); // its head is being judged
    EXPECT_EQ(table.room(), 2u);
    Place seventh, eighth;
    ASSERT_TRUE(table.admit(seventh));
    ASSERT_TRUE(table.admit(eighth));
    EXPECT_TRUE(fourth.evicted);
    EXPECT_TRUE(fifth.evicted);
    EXPECT_FALSE(sixth.evicted) << "a head being judged goes last";
    EXPECT_EQ(table.room(), 2u);

    for (Place* place : {&sixth, &seventh, &eighth}) {
        table.leave(*place);
    }
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.room(), 3u);
}

// A new connection whose head has begun to come, in its socket or read, while the loop has not
// handed it to the parser yet: connections that have sent nothing for a while give way first,
// however much newer; then those that have sent something by age, with connections just made and
// bodies within their grace. A head that drips past the grace is kept no more than a connection
// that sent nothing.
TEST(ConnectionTableTest, ANewConnectionWhoseHeadHasBegunOutlastsThoseThatSentNothing) {
    ConnectionTable table(3, kGrace);
    Place arrived, silent, later;
    for (Place* place : {&arrived, &silent, &later}) {
        ASSERT_TRUE(table.admit(*place));
    }
    arrived.spoke = true;
    std::this_thread::sleep_for(2 * ConnectionTable::kFirstBytes); // long enough to have sent
    Place newcomers[2];
    for (Place& place : newcomers) {
        ASSERT_TRUE(table.admit(place));
    }
    EXPECT_FALSE(arrived.evicted) << "the oldest, but its request has arrived";
    EXPECT_TRUE(silent.evicted);
    EXPECT_TRUE(later.evicted);
    EXPECT_EQ(table.room(), 3u) << "a head that has begun still counts as room for newcomers";

    table.yielding(newcomers[0], ConnectionTable::Turn::Body); // a head without a token was read
    newcomers[1].spoke = true;
    Place next;
    ASSERT_TRUE(table.admit(next));
    EXPECT_TRUE(arrived.evicted) << "with nobody silent, the oldest that spoke goes";
    std::this_thread::sleep_for(2 * ConnectionTable::kFirstBytes);
    Place last;
    ASSERT_TRUE(table.admit(last));
    EXPECT_TRUE(next.evicted) << "silent, it goes before a body within its grace and a head begun";
    EXPECT_FALSE(newcomers[0].evicted);
    EXPECT_FALSE(newcomers[1].evicted);

    // A head begun but not read within the grace of its arrival drips: it goes with the connections
    // that sent nothing, by age.
    std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100));
    Place afterGrace[2];
    for (Place& place : afterGrace) {
        ASSERT_TRUE(table.admit(place));
    }
    EXPECT_TRUE(newcomers[0].evicted) << "its body past its grace";
    EXPECT_TRUE(newcomers[1].evicted) << "a slow head, older than a connection that sent nothing";
    EXPECT_FALSE(last.evicted);
}

/// New connections in the order they came, all taken in while the loop, held back, hands nothing over:
/// one whose head has come whole, one whose head drips, and two without a token whose heads were read,
/// the first's body come whole and the second's not.
struct Arrivals {
    Place head, dripping, body, awaited;

    void seat(ConnectionTable& table) {
        for (Place* place : {&head, &dripping, &body, &awaited}) {
            ASSERT_TRUE(table.admit(*place));
        }
        head.whole = dripping.spoke = true;
        table.yielding(body, ConnectionTable::Turn::Body);
        table.yielding(awaited, ConnectionTable::Turn::Body);
        body.bodyCame = true;
    }
};

// A busy loop takes new connections in, in a burst or once the grace has passed, before it hands over
// a head and a body that had come whole: those have arrived, and outlast connections just made or
// silent, a head still dripping and a body that has not come, though all of these are newer. They give
// way only when nothing else can, as heads being judged do.
TEST(ConnectionTableTest, AHeadOrABodyThatCameWholeOutlastsNewcomersWithinTheGraceAndPastIt) {
    for (const auto wait : {std::chrono::milliseconds(0), kGrace + std::chrono::milliseconds(100)}) {
        SCOPED_TRACE(wait.count());
        ConnectionTable table(4, kGrace);
        Arrivals arrivals;
        arrivals.seat(table);
        auto& [head, dripping, body, awaited] = arrivals;
        std::this_thread::sleep_for(wait);
        Place newcomers[3]; // each just made when the next comes
        for (Place& place : newcomers) {
            ASSERT_TRUE(table.admit(place));
        }
        EXPECT_FALSE(head.evicted) << "the oldest, but its head has come whole";
        EXPECT_FALSE(body.evicted) << "its body has come whole";
        EXPECT_TRUE(dripping.evicted);
        EXPECT_TRUE(awaited.evicted);
        EXPECT_TRUE(newcomers[0].evicted) << "with nothing else older, the oldest of those just made";

        newcomers[1].whole = newcomers[2].whole = true;
        Place last;
        ASSERT_TRUE(table.admit(last));
        EXPECT_TRUE(head.evicted) << "with every place late, the one able to give way the longest goes";
        EXPECT_FALSE(body.evicted);
        EXPECT_FALSE(newcomers[1].evicted);
        EXPECT_FALSE(newcomers[2].evicted);
    }
}

// A request closed to make room while its last bytes came, before its connection handed it over
// whole: it is never carried out, now or when a place comes free.
TEST(ConnectionTableTest, ARequestClosedBeforeItWasReadWholeIsNeverCarriedOut) {
    const PlaceKeeper link{.link = 1, .device = "device"};
    // How the request gave way while its body came: without a token, or under one past its link's
    // places.
    const std::vector<std::pair<const char*, std::size_t>> cases = {{"without a token", 0},
                                                                    {"past its link's places", 4}};
    for (const auto& [name, holders] : cases) {
        ConnectionTable table(holders + 1, kGrace);
        std::vector<Place> kept(holders);
        for (Place& place : kept) {
            ASSERT_TRUE(table.admit(place));
            table.keep(place, link);
        }
        Place request;
        ASSERT_TRUE(table.admit(request));
        if (holders == 0) {
            table.yielding(request, ConnectionTable::Turn::Body);
        } else {
            table.keep(request, link);
        }
        Place newcomer;
        ASSERT_TRUE(table.admit(newcomer));
        ASSERT_TRUE(request.evicted) << name;

        EXPECT_FALSE(table.serve(request)) << name;
        for (Place& place : kept) {
            table.yielding(place); // places come free
        }
        EXPECT_FALSE(request.carried) << name;
    }
}

// A link's fifth request at once: past the link's places, it gives way while its body comes; read
// whole, it takes a place of the tokens' share and keeps it while it is carried out.
TEST(ConnectionTableTest, ALinksFifthRequestReadWholeKeepsAPlaceOfTheShare) {
    ConnectionTable table(8, kGrace);
    const PlaceKeeper link{.link = 1, .device = "device"};
    Place requests[5];
    for (Place& request : requests) {
        ASSERT_TRUE(table.admit(request));
        table.keep(request, link);
    }
    Place newcomers[4];
    for (Place& place : newcomers) {
        ASSERT_TRUE(table.admit(place));
    }
    EXPECT_TRUE(requests[4].evicted) << "its body on its way, it gives way as a new connection";

    Place fifth;
    ASSERT_TRUE(table.admit(fifth));
    table.keep(fifth, link);
    EXPECT_TRUE(table.serve(fifth)) << "read whole, it is carried out at once";
    Place more[8];
    for (Place& place : more) {
        ASSERT_TRUE(table.admit(place));
    }
    EXPECT_FALSE(fifth.evicted) << "and keeps its place while it is answered";
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(requests[i].evicted) << i;
    }
}

// Made-up devices keep two places each, the whole of the tokens' share (6 of 8 places), bodies that
// have not come: the cardholder's first request takes one of theirs, its second finds none while its
// body comes (no device keeps two more than the cardholder would).
TEST(ConnectionTableTest, ADevicesSecondRequestIsCarriedOutOnlyWithAPlaceAndThenKeepsIt) {
    ConnectionTable table(8, kGrace);
    Place madeUp[6];
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(table.admit(madeUp[i]));
        table.keep(madeUp[i], {.link = i / 2, .device = "made-up-" + std::to_string(i / 2)});
    }
    std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100)); // their bodies have not come
    const PlaceKeeper cardholder{.link = 10, .device = "cardholder"};
    Place first, second;
    for (Place* request : {&first, &second}) {
        ASSERT_TRUE(table.admit(*request));
        table.keep(*request, cardholder);
    }
    EXPECT_TRUE(madeUp[0].evicted) << "the place kept longest goes to the device keeping none";
    EXPECT_TRUE(table.serve(first));
    EXPECT_TRUE(table.serve(second)) << "read whole, it takes the place of a body not come";
    EXPECT_TRUE(madeUp[2].evicted) << "kept longest by a device keeping as many as the cardholder would";

    // Carried out, a place goes last: a device keeping none takes a smaller keeper's body first.
    for (int i = 3; i < 6; ++i) {
        EXPECT_TRUE(table.serve(madeUp[i])) << i;
    }
    Place another;
    ASSERT_TRUE(table.admit(another));
    table.keep(another, {.link = 20, .device = "another"});
    EXPECT_TRUE(madeUp[1].evicted);
    for (Place* kept : {&first, &second, &madeUp[3], &madeUp[4], &madeUp[5]}) {
        EXPECT_FALSE(kept->evicted);
    }

    // With every place of the share being answered or kept by smaller keepers, a third and a fourth
    // read whole wait (the app sends 4 at once on a link), without giving way: a new connection waits
    // in the backlog.
    Place third, fourth;
    for (Place* request : {&third, &fourth}) {
        ASSERT_TRUE(table.admit(*request));
        table.keep(*request, cardholder);
        EXPECT_FALSE(table.serve(*request));
    }
    EXPECT_EQ(table.room(), 0u);
    Place refused;
    EXPECT_FALSE(table.admit(refused)) << "the table is full of places kept and waited for";

    // The first one's reply is written: its place comes free, and the one waiting longest takes it.
    table.yielding(first);
    EXPECT_TRUE(third.carried);
    EXPECT_FALSE(fourth.carried);
    Place newcomers[8];
    for (Place& place : newcomers) {
        ASSERT_TRUE(table.admit(place));
    }
    EXPECT_FALSE(third.evicted) << "carried out, it keeps its place while it is answered";
    EXPECT_FALSE(fourth.evicted) << "still waiting, it keeps its connection";
    EXPECT_FALSE(second.evicted);
}

// The cardholder's device keeps two places of the share (6 of 8), its first request read whole and
// its second's body on its way, beside made-up devices that each keep a body that has not come: a
// newcomer takes one of theirs, though the cardholder keeps the most.
TEST(ConnectionTableTest, ADeviceWithARequestReadWholeGivesWayAfterDevicesWithNone) {
    ConnectionTable table(8, kGrace);
    const PlaceKeeper cardholder{.link = 10, .device = "cardholder"};
    Place first, second;
    for (Place* request : {&first, &second}) {
        ASSERT_TRUE(table.admit(*request));
        table.keep(*request, cardholder);
    }
    ASSERT_TRUE(table.serve(first));
    Place bodies[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(table.admit(bodies[i]));
        table.keep(bodies[i], {.link = i, .device = "made-up-" + std::to_string(i)});
    }
    std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100)); // no body has come

    Place newcomer;
    ASSERT_TRUE(table.admit(newcomer));
    table.keep(newcomer, {.link = 20, .device = "made-up-new"});
    EXPECT_FALSE(second.evicted) << "a device with a request read whole gives way after those without";
    EXPECT_FALSE(first.evicted);
    EXPECT_TRUE(bodies[0].evicted) << "the body kept longest of a device with none read whole goes";
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(bodies[i].evicted) << i;
    }
    EXPECT_TRUE(table.serve(newcomer)) << "in the place it took";
}

// Made-up devices each keep one place of the share (15 of 20), every one being carried out: a
// newcomer device's requests take none of them. Read whole, they wait without giving way, as many
// as the app sends at once on a link, while new connections come and go; the first place to come
// free goes to the first of them. The device's fifth request waits giving way.
TEST(ConnectionTableTest, APlaceBeingCarriedOutIsNeverGivenUpAndADevicesRequestsWaitForTheNext) {
    ConnectionTable table(20, kGrace);
    Place madeUp[15];
    carryOutForMadeUpDevices(table, madeUp);
    const PlaceKeeper cardholder{.link = 20, .device = "cardholder"};
    Place requests[ConnectionTable::kPlacesPerLink + 1];
    for (Place& request : requests) {
        ASSERT_TRUE(table.admit(request));
        table.keep(request, cardholder);
        EXPECT_FALSE(table.serve(request)) << "no place of the share is free";
    }
    for (const Place& kept : madeUp) {
        EXPECT_FALSE(kept.evicted) << "a request taken in is answered";
    }
    EXPECT_EQ(table.room(), 1u) << "only the fifth may give way: the others count as no room";
    Place newcomers[2];
    for (Place& place : newcomers) {
        ASSERT_TRUE(table.admit(place));
    }
    EXPECT_TRUE(requests[ConnectionTable::kPlacesPerLink].evicted) << "the fifth gives way while it waits";
    EXPECT_TRUE(newcomers[0].evicted) << "and then the newcomers themselves";
    for (std::size_t i = 0; i < ConnectionTable::kPlacesPerLink; ++i) {
        EXPECT_FALSE(requests[i].evicted) << i;
    }
    for (const Place& kept : madeUp) {
        EXPECT_FALSE(kept.evicted);
    }

    table.yielding(madeUp[1]); // a reply written: its place comes free
    EXPECT_TRUE(requests[0].carried);
    EXPECT_FALSE(requests[1].carried);
}

// A link holding its own 4 places and 8 past them, with a ninth past waiting: when one of its own
// comes free, the waiter takes it.
TEST(ConnectionTableTest, ALinksOwnPlaceThatComesFreeGoesToItsOwnWaiter) {
    ConnectionTable table(64, kGrace);
    const PlaceKeeper link{.link = 1, .device = "device"};
    std::vector<Place> requests(4 + ConnectionTable::kPlacesPerDevice + 1);
    for (Place& request : requests) {
        ASSERT_TRUE(table.admit(request));
        table.keep(request, link);
    }
    for (std::size_t i = 0; i + 1 < requests.size(); ++i) {
        ASSERT_TRUE(table.serve(requests[i])) << i;
    }
    Place& waiter = requests.back();
    EXPECT_FALSE(table.serve(waiter)) << "past its link's places and its device's past them";
    table.yielding(requests[0]); // one of the link's own four is answered
    EXPECT_TRUE(waiter.carried);
}

// Made-up devices keep the share with heads just judged, their bodies still to be read: a
// newcomer device takes a place of one keeping two, but no device's only place within the body's
// grace (the app sends its body with its head, and the loop may not have read it yet); the one kept
// longest once the grace has passed.
TEST(ConnectionTableTest, ADevicesOnlyPlaceWhoseBodyIsWithinItsGraceIsNotTaken) {
    ConnectionTable table(8, kGrace);
    Place single[4], pair[2];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(table.admit(single[i]));
        table.keep(single[i], {.link = i, .device = "made-up-" + std::to_string(i)});
    }
    for (Place& place : pair) {
        ASSERT_TRUE(table.admit(place));
        table.keep(place, {.link = 4, .device = "made-up-4"});
    }
    Place first;
    ASSERT_TRUE(table.admit(first));
    table.keep(first, {.link = 10, .device = "newcomer"});
    EXPECT_TRUE(pair[0].evicted) << "one of the two of the device keeping two";
    Place second;
    ASSERT_TRUE(table.admit(second));
    table.keep(second, {.link = 11, .device = "another"});
    for (const Place& kept : single) {
        EXPECT_FALSE(kept.evicted) << "a device's only place, its body within its grace";
    }
    EXPECT_FALSE(pair[1].evicted);

    std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100));
    Place late;
    ASSERT_TRUE(table.admit(late));
    table.keep(late, {.link = 12, .device = "a third"});
    EXPECT_TRUE(single[0].evicted) << "past its grace, the place kept longest goes";
    EXPECT_TRUE(table.serve(late));
}

// Made-up devices keep the whole share (6 of 8), one place each, and their bodies never come. A
// cardholder's request read whole finds every place within its grace and waits. Once those are late,
// the place a newcomer's head takes over goes to the cardholder's request: a crowd that keeps every
// place new would otherwise hand each late place to its own next head, and the request would wait out
// its limit.
TEST(ConnectionTableTest, ARequestWaitingForAPlaceTakesTheOneANewcomersHeadTakesOver) {
    constexpr std::chrono::milliseconds kShortGrace(50);
    ConnectionTable table(8, kShortGrace);
    Place madeUp[6];
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(table.admit(madeUp[i]));
        table.keep(madeUp[i], {.link = i, .device = "made-up-" + std::to_string(i)});
    }
    Place cardholder;
    cardholder.bodyBegun = true;
    ASSERT_TRUE(table.admit(cardholder));
    table.keep(cardholder, {.link = 10, .device = "cardholder"});
    ASSERT_FALSE(table.serve(cardholder)) << "every place is within its grace";

    std::this_thread::sleep_for(kShortGrace * 2);
    Place newcomer;
    ASSERT_TRUE(table.admit(newcomer));
    table.keep(newcomer, {.link = 11, .device = "made-up-newcomer"});
    EXPECT_TRUE(madeUp[0].evicted) << "the place kept longest, past its grace";
    EXPECT_TRUE(cardholder.carried) << "goes to the request read whole that waited for it";
    EXPECT_FALSE(cardholder.evicted);
    Place next, another;
    ASSERT_TRUE(table.admit(next));
    ASSERT_TRUE(table.admit(another));
    EXPECT_TRUE(newcomer.evicted) << "the head that took the place over keeps none: it gives way first";
}

// Made-up devices keep the whole share (6 of 8) with requests being carried out: a cardholder's
// request finds no place as its head is judged. While its body, which came with its head, has had
// less than the grace to be read, it outlasts new connections, as a head being judged does; one
// that has not been read by then gives way first. A head whose body has not begun to come gives way
// early at once.
TEST(ConnectionTableTest, ARequestThatFindsNoPlaceGivesWayLateWhileItsBodyIsWithinItsGrace) {
    ConnectionTable table(8, kGrace);
    Place madeUp[6];
    carryOutForMadeUpDevices(table, madeUp);
    Place request, headAlone;
    request.bodyBegun = true;
    ASSERT_TRUE(table.admit(request));
    table.keep(request, {.link = 10, .device = "cardholder"});
    ASSERT_TRUE(table.admit(headAlone));
    table.keep(headAlone, {.link = 11, .device = "made-up-head"});
    Place newcomer;
    ASSERT_TRUE(table.admit(newcomer));
    EXPECT_TRUE(headAlone.evicted) << "nothing of its body has come";
    Place another;
    ASSERT_TRUE(table.admit(another));
    EXPECT_FALSE(request.evicted) << "its body all but read";
    EXPECT_TRUE(newcomer.evicted);
    table.yielding(another, ConnectionTable::Turn::Late); // its head is being judged
    EXPECT_EQ(table.room(), 0u) << "new connections wait in the backlog";

    std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100));
    EXPECT_EQ(table.room(), 1u) << "once its grace has passed, without waiting for a newcomer to ask";
    Place later;
    ASSERT_TRUE(table.admit(later));
    EXPECT_TRUE(request.evicted) << "its body has not been read within the grace";
    EXPECT_FALSE(another.evicted);
}

} // namespace
} // namespace cardservice::testing
