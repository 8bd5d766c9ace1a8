/*
 * Readies the shotgun pick-up with its own picture, not yet enabled.
 */
#include "gameplay/items/shot_gun_item.h"

void CShotGunItem::Init() { InitPickUp(false, "Data/Texture/Weapon/weapon/Shotgun.png"); }
