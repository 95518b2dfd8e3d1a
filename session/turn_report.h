// What a turn did, in the words assistive technology reads to the player: the selection, the
// move and the new balls, a move that cannot be made, the lines that vanished with the score, and
// the end of the game. Only the board's state before and after is compared, so the words follow
// whatever the rules did.
#pragma once

#include <optional>
#include <string>

#include "engine/state.h"
#include "session/board_cursor.h"

namespace session {

// After a click (or Space/Enter) at `clicked`: "Выбран синий шар.", "Сюда шару не пройти.", and
// for a move "Новые шары: синий, ряд 1, столбец 3; …", every new ball in reading order, the one
// on the cell the ball has just left too, or "Ход сделан." when the move made a line and brought
// none. The cells the move went from and to, which the player chose, are not said again. Empty
// when nothing happened that the player has to hear.
std::string DescribeTurn(const engine::GameState& before, const engine::GameState& after, std::optional<Cell> clicked);

// After the delayed removal, what vanished by colour and line, and the score: "Убраны 5 синих: ряд 4,
// столбцы 2–6. Счёт: 10.", "Убраны 9 красных: ряд 1, столбцы 1–5 и столбец 3, ряды 1–5; 5 синих:
// по диагонали от ряда 2, столбца 1 до ряда 6, столбца 5. Счёт: 30."; empty when nothing vanished.
std::string DescribeRemoval(const engine::GameState& before, const engine::GameState& after);

// A new game's board: "Новая игра. Шары: синий, ряд 1, столбец 3; …".
std::string DescribeNewGame(const engine::GameState& state);

// The board is full: "Игра окончена. Счёт: 40. Новый рекорд." or "… Рекорда нет."
std::string DescribeGameEnd(int score, bool record);

// The hint row's three colours: "Следующие шары: синий, красный, жёлтый."
std::string DescribeNextBalls(const engine::TNextBalls& next);

}  // namespace session
