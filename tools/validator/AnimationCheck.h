#pragma once
#include "validator/CheckContext.h"

namespace dino::validate {

// Animation states the code plays, against the controllers of the object that plays them; and the
// events of every clip a placed animator can play, against the methods registered on that object.
//
// Which controllers a Play("State") is held to, from the most to the least precise:
//  1. inside the arguments of a call that names a template (MgrPrefab.Create(parent, "x_load",
//     handler)): the animators of that template;
//  2. a receiver that is the dinosaur's animator (CallShapes::DinosaurReceiver): the animators on
//     the objects tagged "Player" and below them;
//  3. otherwise the script's own world: the animators of every scene or template that places the
//     script's class, and of the templates its file names;
//  and when that finds no animator at all (the object is not placed yet), every controller.
class AnimationCheck {
  public:
    static void Run(CheckContext& ctx);
};

}  // namespace dino::validate
