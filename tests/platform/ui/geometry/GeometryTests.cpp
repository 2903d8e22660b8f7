/*
 * Tests the geometry types: Rect edges, centres, insets, standardisation, containment,
 * intersection and union, then AffineTransform's readable angle and scales, how it applies to
 * points and rectangles, and inversion.
 */
#include "testing/TestEnvironment.h"
#include "ui/geometry/AffineTransform.h"
#include "ui/geometry/Rect.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using ui::AffineTransform;
using ui::EdgeInsets;
using ui::Point;
using ui::Rect;

constexpr double pi = std::numbers::pi;

TEST(Rect, EdgesCentresAndInsets) {
    ui::testing::TestEnvironment env;
    const Rect r{10, 20, 100, 50};
    EXPECT_EQ(r.minX(), 10);
    EXPECT_EQ(r.midX(), 60);
    EXPECT_EQ(r.maxX(), 110);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.midY(), 45);
    EXPECT_EQ(r.maxY(), 70);
    // EdgeInsets run top, left, bottom, right: {1, 2, 3, 4} moves the origin to (12, 21) and
    // shrinks the size by 2 + 4 and 1 + 3, to 94×46.
    EXPECT_EQ(r.inset(EdgeInsets{1, 2, 3, 4}), (Rect{12, 21, 94, 46}));
    EXPECT_EQ(r.insetBy(5, 5), (Rect{15, 25, 90, 40}));
    // A negative size reads as the standardised rectangle.
    const Rect flipped{110, 70, -100, -50};
    EXPECT_EQ(flipped.standardized(), r);
    EXPECT_EQ(flipped.minX(), 10);
}

TEST(Rect, ContainmentIntersectionAndUnion) {
    ui::testing::TestEnvironment env;
    const Rect a{0, 0, 10, 10};
    struct Case {
        Point point;
        bool inside;
    };
    // The minimum edges are inside and the maximum edges outside, so (0, 0) is in and (10, 5) is
    // out.
    for (const auto& c :
         {Case{{0, 0}, true}, Case{{9.9, 9.9}, true}, Case{{10, 5}, false}, Case{{-0.1, 5}, false}}) {
        EXPECT_EQ(a.contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    EXPECT_TRUE(a.intersects(Rect{5, 5, 10, 10}));
    EXPECT_FALSE(a.intersects(Rect{10, 0, 5, 5})) << "touching edges do not intersect";
    EXPECT_EQ(a.intersection(Rect{5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
    EXPECT_TRUE(a.intersection(Rect{20, 20, 1, 1}).isEmpty());
    EXPECT_EQ(a.unionWith(Rect{20, 20, 5, 5}), (Rect{0, 0, 25, 25}));
    // unionWith ignores an empty rectangle instead of stretching to its origin.
    EXPECT_EQ(a.unionWith(Rect{}), a) << "an empty rectangle does not count";
    EXPECT_TRUE(a.contains(Rect{2, 2, 3, 3}));
}

TEST(AffineTransform, AngleAndScaleAreReadable) {
    ui::testing::TestEnvironment env;
    struct Case {
        AffineTransform transform;
        double angle;
        double scaleX;
        double scaleY;
    };
    // Angle and scaleX are compared by absolute value, so a flip may read as a rotation by π with
    // a negative x scale; scaleY is compared with its sign.
    const Case cases[] = {
        {AffineTransform::identity(), 0, 1, 1},
        {AffineTransform::makeRotation(pi / 2), pi / 2, 1, 1},
        {AffineTransform::makeRotation(pi), pi, 1, 1},
        {AffineTransform::makeRotation(2 * pi), 0, 1, 1},
        {AffineTransform::makeScale(0, 0), 0, 0, 0},
        {AffineTransform::makeScale(-1, 1), pi, -1, 1},
        {AffineTransform::makeRotation(pi / 4).scaledBy(2, 3), pi / 4, 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(std::abs(c.transform.angle()), std::abs(c.angle), 1e-9);
        EXPECT_NEAR(std::abs(c.transform.scaleX()), std::abs(c.scaleX), 1e-9);
        EXPECT_NEAR(c.transform.scaleY(), c.scaleY, 1e-9);
    }
}

TEST(AffineTransform, AppliesToPointsAndRectsAndInverts) {
    ui::testing::TestEnvironment env;
    // translatedBy applies the translation first, then the scale.
    const auto t = AffineTransform::makeScale(2, 2).translatedBy(10, 0);
    // (1, 1) moves to (11, 1) and is then doubled to (22, 2).
    EXPECT_EQ(t.apply(Point{1, 1}), (Point{22, 2}));
    const auto rotation = AffineTransform::makeRotation(pi / 2);
    const Point turned = rotation.apply(Point{1, 0});
    EXPECT_NEAR(turned.x, 0, 1e-12);
    // y grows downward, so the quarter turn takes (1, 0) to (0, 1).
    EXPECT_NEAR(turned.y, 1, 1e-12) << "clockwise on screen";
    // The rectangle's bounding box is returned, so a quarter turn swaps 10×20 to 20×10.
    const Rect box = rotation.apply(Rect{0, 0, 10, 20});
    EXPECT_NEAR(box.width(), 20, 1e-9);
    EXPECT_NEAR(box.height(), 10, 1e-9);
    const Point back = t.inverted().apply(t.apply(Point{3, -4}));
    EXPECT_NEAR(back.x, 3, 1e-12);
    EXPECT_NEAR(back.y, -4, 1e-12);
    // A scale with a zero factor cannot be inverted, and inverted returns the identity.
    EXPECT_TRUE(AffineTransform::makeScale(0, 1).inverted().isIdentity()) << "singular gives identity";
    EXPECT_EQ(AffineTransform::makeScale(-1, 1), AffineTransform::makeScale(-1, 1));
}

} // namespace
