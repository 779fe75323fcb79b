/*
 * Times frames in rooms full of furniture: a chase through a large room, the drawing of a large
 * room against a smaller one, and the change between two large rooms. `furnished` lays out the
 * plans, and `World` enters them and steps the game a frame at a time. Checks after the timing
 * make sure that the frames held what they were meant to, such as monsters still in chase.
 */
#include "Benchmarks/Figures.h"
#include "Benchmarks/Support/Measure.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/SoftwareRenderer.h"
#include "Support/Exploration.h"

namespace figures {
namespace {

using World = Rig<support::Exploration>;
using support::RoomPlan;

constexpr int kMonsters = 8;
constexpr Grid kLargeSize{30, 50};
constexpr Grid kScreenSize{14, 24};

/// Every fourth cell of every fourth row holds a piece of furniture, with a wall beside it to walk around.
RoomPlan furnished(Grid size) {
    const std::array<support::Thing, 6> furniture{{
        {"chair"},
        {"closet"},
        {"bookshelf", {}, {{"move", 1}, {"dir", "left"}, {"type", 0}}},
        {"rock"},
        {"statue"},
        {"bed", {}, {{"move", 1}, {"dir", "right"}, {"type", 0}}},
    }};
    RoomPlan plan{.things = World::door(1, {1, 1}, "down", 1, 1), .columns = size.x, .rows = size.y};
    int count = 0;
    // Steps of 4 from 3, stopping short of the far sides: 30 x 50 gives 6 columns by 11 rows, 66
    // pieces, and 14 x 24 gives 2 by 5, 10 pieces.
    for (int y = 3; y < size.y - 4; y += 4) {
        for (int x = 3; x < size.x - 3; x += 4) {
            // The old value of `count` picks the kind, so kinds start with the chair while the ids
            // below start at 1.
            support::Thing& thing = plan.things.emplace_back(furniture.at(count++ % furniture.size()));
            thing.cell = {x, y};
            thing.properties["id"] = count;
            plan.walls.push_back({x - 1, y});
        }
    }
    return plan;
}

Grid middleOf(Grid size) {
    // Height 50 gives 25 / 4 * 4 + 1 = 25, and height 24 gives 13. Furniture stands on rows 3, 7,
    // 11 and so on, which this form never meets.
    return {size.x / 2, size.y / 2 / 4 * 4 + 1}; // On a row between the furniture.
}

} // namespace

double frameMilliseconds() {
    constexpr int kChases = 15;
    constexpr int kFramesOfAChase = 400;
    constexpr int kFramesOneWay = 100;
    World world;
    world.state().paramMap["lifeRateNormal"] = 0; // Nobody tires.
    RoomPlan plan = furnished(kLargeSize);
    std::vector<int> monsters;
    for (int i = 0; i < kMonsters; ++i) {
        monsters.push_back(world.addMonster(""));
        // Columns 2, 5 and so on up to 23 in row 1, above the first furniture and clear of the
        // door at 1, 1.
        plan.things.push_back({"vorn_start", {2 + 3 * i, 1}, {{"id", monsters.back()}}});
    }

    // The monsters cross the whole room, from its far end to the party, which runs to and fro.
    std::vector<double> frames;
    for (int chase = 0; chase < kChases; ++chase) {
        MainScene& scene = world.enter(plan, {kLargeSize.x / 2, kLargeSize.y - 2});
        scene.createPartner(World::kFriend, true);
        for (const int id : monsters) scene.startVorn(id, "");
        for (int frame = 0; frame < kFramesOfAChase; ++frame) {
            // Turns at frames 0, 100, 200 and 300: right, left, right, left.
            if (frame % kFramesOneWay == 0) world.hold(frame / kFramesOneWay % 2 ? direction::Left : direction::Right);
            frames.push_back(milliseconds([&] { world.step(); }));
        }
        require(world.isOn(kSceneType::Main) && scene.getPartner(), "the party is still free");
        const auto hasComeFar = [](const Character* monster) { return monster->getCurGrid().y > kLargeSize.y / 2; };
        require(std::ranges::count_if(scene.getEnemies(), hasComeFar) == kMonsters, "all monsters are chasing");
    }
    // Taken over 15 * 400 = 6000 frames, so about 60 of them may be longer without moving the
    // figure.
    return percentile(frames, 99);
}

double drawRatio() {
    World world;
    const auto renderer = engine::createSoftwareRenderer();
    const auto drawing = [&](Grid size) {
        return [&, size] {
            world.enter(furnished(size), middleOf(size));
            world.wait(1);
            // The game does not step between these draws, so they repeat one scene.
            return median(15, [&] {
                return milliseconds([&] {
                    renderer->beginFrame();
                    engine::director().draw(*renderer);
                    renderer->endFrame();
                });
            });
        };
    };
    // 1500 cells against 336, about 4.5 times as many. A ratio near 1 means that the cost of
    // drawing does not follow the size of the room.
    return ratioOfMedians(9, drawing(kLargeSize), drawing(kScreenSize));
}

double roomMilliseconds() {
    constexpr int kFramesOfAChange = 20;
    World world;
    world.addRoom(2, furnished(kLargeSize));
    world.enter(furnished(kLargeSize), middleOf(kLargeSize));
    return median(51, [&] {
        // Room 1 gives 2, and room 2 gives 1, so the changes go back and forth.
        const int otherRoom = 3 - world.state().getRoomId();
        // The longest frame of the change, whether that is the one that clears the old room or builds the new.
        double longest = milliseconds([&] {
            world.scene().moveArea(otherRoom, 1, "");
            world.step();
        });
        // With the step above, 21 steps are looked at for a change. The median is then over the
        // longest frames of the changes, not over all frames.
        for (int i = 0; i < kFramesOfAChange; ++i) longest = std::max(longest, milliseconds([&] { world.step(); }));
        require(world.state().getRoomId() == otherRoom && world.scene().getMyChara(), "the room has changed");
        return longest;
    });
}

} // namespace figures
