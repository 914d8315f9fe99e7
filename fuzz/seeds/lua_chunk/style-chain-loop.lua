-- A window style made its own parent, by appending the style in force again and by hand;
-- the style reader follows the chain for each window made.
local s = {}
AppendStyle(s)()
AppendStyle(s)()
GenericCreate({})
local t = {}
t.parent = t
SetDefaultStyle(t)
GenericCreate({})
PushModal('loop')
MakeDialog { Bitmap { name = 'picture' } }
