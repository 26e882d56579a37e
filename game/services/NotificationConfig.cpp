/*
 * Builds the list of reminder texts the game ships with. NotificationManager sends an entry's
 * position as the notification's custom data, so reordering the list changes which text a number
 * refers to.
 */
#include "game/services/NotificationConfig.h"

NotificationConfig NotificationConfig::Default() {
    NotificationConfig c;
    c._notiContents = {
        {"Your monsters miss you!", "Come back and build a brand-new monster today."},
        {"The beat is waiting", "Drop your monsters on the stage and mix a fresh loop."},
        {"Dance battle time!", "Seven rivals are warming up. Can your crew out-dance them?"},
        {"A rare part is calling", "Unlock a shiny new part for your next monster."},
        {"Party on the map", "Place your monsters and climb the leaderboard."},
        {"Daily reward ready", "Your daily gift is waiting. Open it now!"},
    };
    return c;
}
