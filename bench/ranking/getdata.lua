-- wrk script: getData for one list (COLUMN stars|clicks|fishes, ORDER 0|1) asked by ASKER: the player at
-- the "top", in the "middle" or at the "bottom" of that list in a population seeded by upload.lua, or a
-- "random" one.
local players = tonumber(os.getenv("PLAYERS") or "100000")
local column = os.getenv("COLUMN") or "stars"
local order = os.getenv("ORDER") or "0"
local asker = os.getenv("ASKER") or "middle"

local fixed = { top = players - 1, middle = math.floor(players / 2), bottom = 0 }
if order == "1" then fixed.top, fixed.bottom = fixed.bottom, fixed.top end

function setup(thread)
  thread:set("seed", math.random(1, 1000000))
end

function init(args)
  math.randomseed(seed)
end

function request()
  local p = fixed[asker] or math.random(0, players - 1)
  local q = "mode=getData&sort=" .. order .. "&ident=p" .. p .. "&val=" .. column
  return wrk.format("POST", "/index.php?" .. q, {["Content-Length"] = "0"}, nil)
end
