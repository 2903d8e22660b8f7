/*
 * Checks paths and layers. Paths made from a rectangle or rounded rectangle keep their kind,
 * corners, radius and source rectangle; paths built point by point are custom. stroke records into
 * the context that a GraphicsContext::Scope makes current and does nothing without one. The layer
 * test covers a view's backing layer: sublayer order, removal, re-adding without duplicates,
 * gradient defaults and validity, and settings shared between view and layer.
 */
#include "testing/TestEnvironment.h"
#include "ui/graphics/GradientLayer.h"
#include "ui/graphics/GraphicsContext.h"
#include "ui/graphics/Path.h"
#include "ui/graphics/ShapeLayer.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

namespace {

using ui::Path;
using ui::Rect;

TEST(Path, RectanglesRememberHowTheyWereMade) {
    ui::testing::TestEnvironment env;
    const Path rect = Path::rect({0, 0, 10, 20});
    EXPECT_EQ(rect.kind(), Path::Kind::rect);
    EXPECT_EQ(rect.elements().size(), 5u);
    EXPECT_EQ(rect.bounds(), (Rect{0, 0, 10, 20}));

    const auto corners = ui::RectCorner::topLeft | ui::RectCorner::topRight;
    const Path rounded = Path::roundedRect({0, 0, 100, 50}, corners, {8, 8});
    EXPECT_EQ(rounded.kind(), Path::Kind::roundedRect);
    EXPECT_EQ(rounded.roundedCorners(), corners);
    EXPECT_EQ(rounded.cornerRadius(), 8);
    EXPECT_EQ(rounded.sourceRect(), (Rect{0, 0, 100, 50}));
    EXPECT_NEAR(rounded.bounds().width(), 100, 1e-9);
    EXPECT_NEAR(rounded.bounds().height(), 50, 1e-9);
    int arcs = 0;
    for (const auto& element : rounded.elements()) {
        arcs += element.type == Path::ElementType::arc ? 1 : 0;
    }
    // Arc elements appear only for the corners named in the mask, so two rounded corners give two
    // arcs.
    EXPECT_EQ(arcs, 2) << "only the two top corners are rounded";
}

TEST(Path, CustomPathsKeepTheirElementsAndBounds) {
    ui::testing::TestEnvironment env;
    Path path;
    path.moveTo({10, 0});
    path.addLineTo({20, 10});
    path.addLineTo({0, 10});
    path.close();
    EXPECT_EQ(path.kind(), Path::Kind::custom);
    ASSERT_EQ(path.elements().size(), 4u);
    EXPECT_EQ(path.elements()[3].type, Path::ElementType::close);
    // After close, the current point returns to the start of the subpath at (10, 0).
    EXPECT_EQ(path.currentPoint(), (ui::Point{10, 0}));
    // The bounds span the extreme points: x from 0 to 20 and y from 0 to 10.
    EXPECT_EQ(path.bounds(), (Rect{0, 0, 20, 10}));

    Path corner;
    corner.moveTo({0, 0});
    // The arc rounds the corner at (10, 0) towards (10, 10) with radius 2 and ends where it meets
    // the second tangent, at (10, 2).
    corner.addArcTangent({10, 0}, {10, 10}, 2);
    EXPECT_NEAR(corner.currentPoint().x, 10, 1e-9);
    EXPECT_NEAR(corner.currentPoint().y, 2, 1e-9);
}

TEST(Path, StrokeRecordsIntoTheCurrentContextOnly) {
    ui::testing::TestEnvironment env;
    Path path = Path::rect({0, 0, 4, 4});
    path.lineWidth = 3;
    // No context is current yet, so nothing is recorded anywhere.
    path.stroke(); // no context: nothing happens
    ui::GraphicsContext context;
    {
        ui::GraphicsContext::Scope scope(context);
        path.stroke();
    }
    // The scope makes the context current only for its lifetime and clears it on exit.
    EXPECT_EQ(ui::GraphicsContext::current(), nullptr);
    const auto strokes = context.operations(ui::GraphicsContext::OperationType::strokePath);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].path.bounds(), (Rect{0, 0, 4, 4}));
    // The path's lineWidth is recorded as a separate setLineWidth operation alongside the stroke.
    EXPECT_EQ(context.operations(ui::GraphicsContext::OperationType::setLineWidth)[0].value, 3);
}

TEST(Layer, SublayersInsertRemoveAndTypeChecks) {
    ui::testing::TestEnvironment env;
    const auto view = ui::make<ui::View>(Rect{0, 0, 100, 40});
    const auto& layer = view->layer();
    EXPECT_EQ(layer->frame(), view->frame());
    const auto shape = ui::make<ui::ShapeLayer>();
    const auto gradient = ui::make<ui::GradientLayer>();
    layer->addSublayer(shape);
    // Index 0 places the gradient below the shape that was added first.
    layer->insertSublayer(gradient, 0);
    ASSERT_EQ(layer->sublayers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::GradientLayer>(layer->sublayers()[0]));
    EXPECT_EQ(gradient->superlayer(), layer);
    gradient->removeFromSuperlayer();
    EXPECT_EQ(layer->sublayers().size(), 1u);
    EXPECT_FALSE(gradient->superlayer());
    layer->addSublayer(shape);
    // The shape is already a sublayer, so adding it again leaves one entry.
    EXPECT_EQ(layer->sublayers().size(), 1u) << "adding again moves, never duplicates";

    // The default gradient runs from top centre to bottom centre in unit coordinates.
    EXPECT_EQ(gradient->startPoint(), (ui::Point{0.5, 0}));
    EXPECT_EQ(gradient->endPoint(), (ui::Point{0.5, 1}));
    gradient->setColors({ui::Color::red(), ui::Color::blue()});
    gradient->setLocations(std::vector<double>{0, 0.5, 1});
    // Three locations against two colours leave the gradient undrawable.
    EXPECT_FALSE(gradient->isDrawable()) << "locations must match the colours";
    // The factory refuses mismatched counts, here one colour with two locations, and returns null.
    EXPECT_FALSE(ui::Gradient::make({ui::Color::red()}, {0, 1}));

    layer->setMasksToBounds(true);
    // masksToBounds on the layer and clipsToBounds on the view reflect the same setting.
    EXPECT_TRUE(view->clipsToBounds());
    view->setBackgroundColor(ui::Color::red());
    EXPECT_TRUE(ui::sameColor(layer->backgroundColor(), ui::Color::red()));
}

} // namespace
