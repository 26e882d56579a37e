#pragma once

// Where a monster of the player is: only a card, or placed on the party map.
enum class CharacterState : int { card = 0, place = 1 };
