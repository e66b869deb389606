#pragma once
// The delivery district's low-poly look: the ground of plaza, pier and hill, the printer and its
// papers, the guide arrow, the construction site marks, each patch's decoration and the ambient
// boats, carts and birds.

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"

namespace mr::deliveryart {

void buildGround(GameObject& parent);
// The printing machine behind the container tray, centred on the origin (the tray).
void buildPrinter(GameObject& parent);
// A paper bill about 0.56 x 0.08 x 0.3.
std::shared_ptr<const Mesh> paperMesh();
// Flat, pointing along +Z.
std::shared_ptr<const Mesh> arrowMesh();
// A glowing ring where the character stands to pay.
void buildDeliveryMarker(GameObject& parent);
// A big coin that floats over an unpaid site.
void buildCoinMarker(GameObject& parent);
// Lamps, crates, stalls and trees of patch 0, 1 or 2.
void buildDecor(GameObject& parent, int patch);
// The free-cash vault: a green safe on a pad.
void buildVault(GameObject& parent);
void buildBoat(GameObject& parent, uint32_t hull);
void buildCart(GameObject& parent, uint32_t color);
void buildBird(GameObject& parent);

}  // namespace mr::deliveryart
