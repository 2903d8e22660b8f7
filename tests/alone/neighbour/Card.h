#pragma once

namespace fixture {

struct Card {
    int number = 0;
};

} // namespace fixture
